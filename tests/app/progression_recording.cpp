/*
 * Plays the progression once in this process, notes what each run changed frame by frame, and
 * turns the result into a folder that other test processes can load. RecordProgression listens to
 * the play through a ProgressionWatch, fills a ProgressionRecording in memory and hands it to
 * Write; Read rebuilds the same structure from the file. The two share one unlabelled sequence of
 * values, so a field added or moved in one must be changed at the same place in the other.
 * SharedProgression goes through Read whether the folder was given or has just been made.
 */
#include "tests/app/progression_recording.hpp"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/preference_file.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_runner.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/support/temp_dir.hpp"

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordingFile = "recording.txt";
constexpr const char* kFolderVariable = "SLIPMARK_PROGRESSION_RECORDING";

engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }

// The runner is asked for only outside the menu scene, so the scene has to be tested first. A
// runner in none of the three states below counts as "level".
std::string PhaseOf(MenuPlay& play) {
  if (play.scene() == GameState::menuScene) {
    for (engine::Transform* panel : play.Menu().transform().children()) {
      if (panel->gameObject().active() && panel->gameObject().name() == "Name Panel") return "name entry";
    }
    return "menu";
  }
  GameScreenRunner& runner = play.Runner();
  if (runner.IsInDrawState()) return "drawing";
  if (runner.IsInRaceState()) return "racing";
  if (runner.IsInFinishState()) return "results";
  return "level";
}

// Every value as a line of its length and a line of its bytes, so that texts may hold line breaks.
class RecordWriter {
 public:
  explicit RecordWriter(std::ostream& out) : out_(out) {}
  void Put(std::string_view text) { out_ << text.size() << '\n' << text << '\n'; }
  void Put(long long number) { Put(std::to_string(number)); }
  void Put(std::size_t number) { Put(std::to_string(number)); }
  // Without an overload of its own an int would be ambiguous between the long long, size_t and
  // double ones.
  void Put(int number) { Put(std::to_string(number)); }
  // Race times are compared bit for bit, so the float travels as its bit pattern: 1.0f is written
  // as 1065353216.
  void PutBits(float number) { Put(static_cast<long long>(std::bit_cast<std::uint32_t>(number))); }
  // Shortest text that reads back as the same double.
  void Put(double number) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    Put(std::string_view(text, static_cast<std::size_t>(end - text)));
  }

 private:
  std::ostream& out_;
};

class RecordReader {
 public:
  explicit RecordReader(std::istream& in) : in_(in) {}
  std::string Text() {
    std::string sizeLine;
    if (!std::getline(in_, sizeLine)) throw std::runtime_error("the progression recording ends early");
    std::string text(Number<std::size_t>(sizeLine), '\0');
    in_.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The length line is trusted only if that many bytes follow and the writer's closing line
    // break comes right after them.
    if (in_.gcount() != static_cast<std::streamsize>(text.size()) || in_.get() != '\n') {
      throw std::runtime_error("the progression recording is cut short");
    }
    return text;
  }
  template <class Value>
  Value Get() {
    return Number<Value>(Text());
  }
  float Bits() { return std::bit_cast<float>(static_cast<std::uint32_t>(Get<long long>())); }

 private:
  template <class Value>
  static Value Number(const std::string& text) {
    Value value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text: "12x", an empty text, a value too large for the type
    // or a minus sign for an unsigned one all throw.
    if (error != std::errc() || end != text.data() + text.size()) {
      throw std::runtime_error("the progression recording holds '" + text + "' for a number");
    }
    return value;
  }
  std::istream& in_;
};

void Write(const ProgressionRecording& recording, std::ostream& out) {
  RecordWriter write(out);
  write.Put(recording.server);
  write.Put(recording.runs.size());
  for (std::size_t i = 0; i < recording.runs.size(); ++i) {
    const ProgressionRun& run = recording.runs[i];
    write.Put(run.name);
    write.Put(run.level);
    write.Put(run.players);
    write.Put(run.script);
    write.Put(run.seconds);
    write.PutBits(run.playerTime);
    write.PutBits(run.opponentTime);
    write.Put(run.line);
    // Histories are matched to runs by index, so there must be one for every run, in the same
    // order.
    const RunHistory& history = recording.histories[i];
    write.Put(history.frames);
    write.Put(history.stores.size());
    for (const auto& [frame, rows] : history.stores) {
      write.Put(frame);
      write.Put(rows.size());
      for (const auto& [key, value] : rows) {
        write.Put(key);
        write.Put(value);
      }
    }
    write.Put(history.phases.size());
    for (const auto& [frame, phase] : history.phases) {
      write.Put(frame);
      write.Put(phase);
    }
  }
}

ProgressionRecording Read(const fs::path& folder) {
  // Lengths count bytes, so the file is written and read in binary mode; a translated line break
  // would put every later value out of step.
  std::ifstream in(folder / kRecordingFile, std::ios::binary);
  if (!in) throw std::runtime_error("no progression recording in " + folder.string());
  RecordReader read(in);
  ProgressionRecording recording;
  // The folder comes from the caller and is not stored in the file, so a recording still finds its
  // start stores after being moved.
  recording.folder = folder;
  recording.server = read.Text();
  const auto runs = read.Get<std::size_t>();
  for (std::size_t i = 0; i < runs; ++i) {
    ProgressionRun& run = recording.runs.emplace_back();
    run.name = read.Text();
    run.level = read.Get<int>();
    run.players = read.Get<int>();
    run.script = read.Text();
    run.seconds = read.Get<double>();
    run.playerTime = read.Bits();
    run.opponentTime = read.Bits();
    run.line = read.Text();
    RunHistory& history = recording.histories.emplace_back();
    history.frames = read.Get<long long>();
    const auto stores = read.Get<std::size_t>();
    for (std::size_t s = 0; s < stores; ++s) {
      auto& [frame, rows] = history.stores.emplace_back();
      frame = read.Get<long long>();
      const auto count = read.Get<std::size_t>();
      for (std::size_t r = 0; r < count; ++r) {
        // Read into a local first: the order in which function arguments are evaluated is
        // unspecified, and the key must be taken from the stream before its value.
        std::string key = read.Text();
        rows.emplace(std::move(key), read.Text());
      }
    }
    const auto phases = read.Get<std::size_t>();
    for (std::size_t p = 0; p < phases; ++p) {
      // Taken before the call for the same reason as the key above.
      const auto frame = read.Get<long long>();
      history.phases.emplace_back(frame, read.Text());
    }
  }
  return recording;
}

// Tells whether another connection has committed to a preference file since it last asked, which costs
// far less than reading the file after every frame.
class CommitWatch {
 public:
  explicit CommitWatch(const std::string& path) {
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a connection even when opening fails, so it gets its owner before the
    // result is checked and is closed on the throw too.
    connection_.reset(connection);
    if (opened != SQLITE_OK) throw std::runtime_error("cannot watch " + path);
    // Takes the present version as the baseline, so that the first question from outside reports
    // only later commits.
    Changed();
  }
  // SQLite's data_version changes when a different connection commits, and its values can be
  // compared only within one connection. The watch therefore keeps its own connection open for its
  // whole life.
  bool Changed() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), "PRAGMA data_version", -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
      sqlite3_finalize(statement);
      throw std::runtime_error("cannot ask the preference file for its version");
    }
    const std::int64_t version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    const bool changed = version != version_;
    version_ = version;
    return changed;
  }

 private:
  struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
  };
  std::unique_ptr<sqlite3, Closer> connection_;
  std::int64_t version_ = -1;
};

// The reference file's whole contents, clock stamps included, as a file of their own.
void CopyStore(engine::detail::PreferenceFile& from, const std::string& to) {
  // The whole contents are needed here, because StoreRows holds text made for comparing and lacks
  // the clock stamps.
  const auto values = from.ReadAll().values;
  std::set<std::string> keys;
  for (const auto& [key, value] : values) keys.insert(key);
  engine::detail::PreferenceFile::Open(to)->Write(true, keys, values);
}

}  // namespace

// Relies on stores being in ascending frame order. With stores from frames 0, 40 and 90, frame 89
// gives index 1 and frame 90 gives 2. An empty list gives 0, which is then no valid index.
std::size_t RunHistory::StoreAt(long long frame) const {
  std::size_t index = 0;
  while (index + 1 < stores.size() && stores[index + 1].first <= frame) ++index;
  return index;
}

// A frame before the first noted phase gets that first phase. With "menu" from 1 and "drawing"
// from 30, frame 0 and frame 29 give "menu" and frame 30 gives "drawing".
std::string RunHistory::PhaseAt(long long frame) const {
  std::string phase = phases.empty() ? "menu" : phases.front().second;
  for (const auto& [from, name] : phases) {
    if (from <= frame) phase = name;
  }
  return phase;
}

std::string ProgressionRecording::StartStore(std::size_t run) const {
  return (folder / ("start" + std::to_string(run) + ".sqlite")).string();
}

void RecordProgression(const fs::path& folder) {
  engine::detail::LogCapture quiet;
  // Everything the folder held is deleted, so it must be one kept for recordings.
  fs::remove_all(folder);
  fs::create_directories(folder);
  ProgressionRecording recording;
  recording.folder = folder;
  // Nothing answers there, in this process and in the programs that play the scripts.
  recording.server = "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores";
  engine::Settings::Set("server", recording.server);
  Store().Reset();
  const std::string reference = (folder / "reference.sqlite").string();
  if (!Store().Open(reference)) throw std::runtime_error("cannot open " + reference);
  // Reads through a connection apart from the store the game writes to, so it sees what has been
  // committed to the file.
  const auto reader = engine::detail::PreferenceFile::Open(reference);
  CommitWatch commits(reference);
  ProgressionWatch watch;
  watch.beforeRun = [&](std::size_t run) {
    // The copy is made before the run's first frame; run 0 gets none because it starts without a
    // file.
    if (run > 0) CopyStore(*reader, recording.StartStore(run));
    recording.histories.emplace_back().stores.emplace_back(0, ReadStoreRows(*reader));
  };
  watch.afterFrame = [&](std::size_t, MenuPlay& play) {
    RunHistory& history = recording.histories.back();
    const long long frame = engine::detail::Clock::Instance().frame();
    history.frames = frame;
    if (commits.Changed()) {
      StoreRows rows = ReadStoreRows(*reader);
      // A commit may rewrite equal values or change only clock stamps, which the rows leave out;
      // neither adds an entry.
      if (rows != history.stores.back().second) history.stores.emplace_back(frame, std::move(rows));
    }
    const std::string phase = PhaseOf(play);
    if (history.phases.empty() || history.phases.back().second != phase)
      history.phases.emplace_back(frame, phase);
  };
  recording.runs = PlayProgression(watch);
  Store().Reset();
  engine::Settings::Clear();
  // Written whole or not at all, so that a failed recording is never read as a short one.
  const fs::path partial = folder / (std::string(kRecordingFile) + ".partial");
  {
    // The block closes the stream before the file is renamed.
    std::ofstream out(partial, std::ios::binary);
    Write(recording, out);
    // A failed write leaves the stream in its error state, so this one check covers all the writes
    // before it.
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, folder / kRecordingFile);
}

const ProgressionRecording& SharedProgression() {
  static const ProgressionRecording recording = [] {
    const char* given = std::getenv(kFolderVariable);
    if (given != nullptr && *given != '\0') return Read(given);
    // Static, so that the folder lasts as long as the recording whose StartStore paths point into
    // it.
    static const testing_support::TempDir own;
    RecordProgression(own.path() / "progression");
    return Read(own.path() / "progression");
  }();
  return recording;
}

}  // namespace app_test
