// The settings table: every setting found by its key, its default one the
// game takes, and values read and set through it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"

namespace {

using engine::SettingDefinition;
using engine::Settings;
using engine::SettingTable;

TEST(SettingTable, EachSettingIsFoundByItsKeyAndItsDefaultPassesItsOwnCheck) {
  std::set<std::string_view> keys;
  for (const SettingDefinition* setting : SettingTable::All()) {
    SCOPED_TRACE(setting->key);
    // insert reports false in second when the key was already there.
    EXPECT_TRUE(keys.insert(setting->key).second) << "twice in the table";
    // Compares addresses: the lookup must give the table's own entry, not an equal copy.
    EXPECT_EQ(SettingTable::Find(setting->key), setting);
    // An empty default is none: the reader takes the setting as missing.
    if (!setting->defaultValue.empty()) {
      // No value from refusal means that the text is accepted.
      EXPECT_EQ(setting->refusal(setting->defaultValue), std::nullopt);
    }
    EXPECT_FALSE(setting->description.empty());
    EXPECT_EQ(setting->description.find('\n'), std::string_view::npos);
  }
  // Names the whole table, so adding, removing or renaming a setting means changing this set too.
  EXPECT_EQ(keys, (std::set<std::string_view>{"server", "location", "ca_file", "quality", "mute", "trace"}));
  // Lookup is exact: case and trailing spaces count, and an unknown key gives null.
  for (const char* key : {"", "Server", "quality ", "colour"})
    EXPECT_EQ(SettingTable::Find(key), nullptr) << key;
}

// Settings are shared by the whole process, so they are cleared on both sides of each test.
class SettingValues : public ::testing::Test {
 protected:
  SettingValues() { Settings::Clear(); }
  ~SettingValues() override { Settings::Clear(); }
};

TEST_F(SettingValues, AnUnsetSettingReadsAsItsDefaultAndASetOneAsItsValue) {
  EXPECT_FALSE(Settings::Has(SettingTable::quality));
  EXPECT_EQ(Settings::Get(SettingTable::quality), SettingTable::quality.defaultValue);
  // An empty value still counts as set, so it is read back as empty and the default does not step
  // in.
  Settings::Set("quality", "");
  EXPECT_TRUE(Settings::Has(SettingTable::quality));
  EXPECT_EQ(Settings::Get(SettingTable::quality), "");
  Settings::Set(SettingTable::quality, "5");
  EXPECT_EQ(Settings::Get(SettingTable::quality), "5");
}

TEST_F(SettingValues, AKeyThatIsNoSettingIsRefusedByNameAndSetsNothing) {
  try {
    Settings::Set("colour", "red");
    ADD_FAILURE() << "accepted";
  } catch (const engine::UnknownSettingError& error) {
    EXPECT_STREQ(error.what(), "there is no setting 'colour'");
  }
  // The refused call must leave no setting behind, under any key.
  for (const SettingDefinition* setting : SettingTable::All()) EXPECT_FALSE(Settings::Has(*setting));
}

}  // namespace
