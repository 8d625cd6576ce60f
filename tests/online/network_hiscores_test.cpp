// The score service client against a stand-in service on 127.0.0.1: the two forms field for field, the
// reply grammars, failures, the time-out in game time, overlapping requests and late events.

#include "online/network_hiscores.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device_settings.hpp"
#include "engine/input/input_script.hpp"
#include "engine/net/net_world.hpp"
#include "engine/net/service_address.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "online/location_fetcher.hpp"
#include "tests/engine/net/form_decoding.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using net_test::DecodeForm;
using scores_test::ScoreServiceStub;
using scores_test::StubReply;
using Form = std::vector<std::pair<std::string, std::string>>;
using namespace std::chrono_literals;

// Another receiver of the reply on the client's object that asks for an opponent line at once.
class ReplyChainer : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ReplyChainer, engine::MonoBehaviour>& type) {
    // Uses the client's own operation name, so one reply message on the object reaches both
    // components.
    type.Name("ReplyChainer").Operation("ParseSubmitReply", &ReplyChainer::ParseSubmitReply);
  }
  // Starts the new request while the reply to the old one is still being delivered, before the
  // client's handling of that first request is over.
  void ParseSubmitReply() { GetComponent<NetworkHiscores>()->RequestOpponentLine("Level", 1.0f); }
};

// Seven parts: time, rank, own row number, own material key and info text, then one row as a text
// and its key.
constexpr std::string_view kAcceptedSubmit = "12.5|3|1|BlueKey|Top ten|Ann|red";

// A string_view does not turn into a std::string by itself, which the form's pairs need.
std::string Field(std::string_view name) { return std::string(name); }

class NetworkHiscoresTest : public testing_support::EngineTest {
 protected:
  NetworkHiscoresTest() {
    // Drops a server or location set by an earlier test, so each test starts with the built-in
    // address and no location.
    engine::Settings::Clear();
    // A proxy from the environment would take the loopback requests elsewhere.
    setenv("no_proxy", "*", 1);
    // Set in both spellings because HTTP clients differ in which one they read; the star exempts
    // every host.
    setenv("NO_PROXY", "*", 1);
    engine::RegisterType<LocationFetcher>();
    engine::RegisterType<NetworkHiscores>();
    WriteScene("s", R"({"objects": []})");
    Load("s");
    fetcher = engine::GameObject::Create("fetcher")->AddComponent<LocationFetcher>();
    client = engine::GameObject::Create("client")->AddComponent<NetworkHiscores>();
    // The client has to know the fetcher before its first request, since a form is posted only
    // after a location report.
    client->locationFetcher = fetcher;
    // Submissions name the current level, and SubmissionDefaults expects level 0.
    GameState::SelectLevelByIndex(0);
  }
  ~NetworkHiscoresTest() override {
    engine::Settings::Clear();
    // Puts back the static waiting time, which one test raises to 40.
    LocationFetcher::waitSeconds = 20;
    LocationFetcher::latitude = 0.0f;
    LocationFetcher::longitude = 0.0f;
    LocationFetcher::altitude = 0.0f;
  }

  void Use(const ScoreServiceStub& service) { engine::Settings::Set("server", service.Url()); }
  // The events apply from the next frame on.
  void Script(const std::string& text) {
    engine().SetInputFeed(
        std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(text, "test")));
    RunFrames(1);
  }
  // Frames of frameTime game seconds, with a pause of real time between them for the transfers.
  bool RunUntil(const std::function<bool()>& condition, double frameTime = 1.0 / 60.0) {
    // The limit is in real time, so a transfer that hangs makes the wait return false after ten
    // seconds instead of blocking the run.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Tested before the first frame: a condition that already holds moves no time at all.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Game time runs faster than real time here. At the default step the 25 second time-out is
      // 1500 frames away, which with the pause is at least 1.5 real seconds; a test that needs
      // longer must pass a shorter frameTime.
      RunFrames(1, frameTime);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  bool RunUntilDone() {
    return RunUntil([this] { return client->IsDone(); });
  }
  // Time for anything late to arrive and be acted on.
  void RunRealFrames(int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      std::this_thread::sleep_for(2ms);
    }
  }
  // Game time only: no transfer gets a chance to end meanwhile.
  void RunGameSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 4.0 + 0.5), 0.25); }
  std::size_t LiveRequests() {
    // Null when no network subsystem exists, which counts as no live request.
    const auto* net = engine().FindSubsystem<engine::detail::NetWorld>();
    return net != nullptr ? net->requestCount() : 0;
  }
  int LogCount(LogLevel level, std::string_view text) const { return log().Count(level, text); }

  LocationFetcher* fetcher = nullptr;
  NetworkHiscores* client = nullptr;
};

// The form of a submission with nothing saved. It is compared as an ordered list, so the order of
// the fields is part of the check, and other tests rely on the positions: 3 is the player name, 4
// the second text, 5 the time and 7 the option.
Form SubmissionDefaults(const std::string& time, const std::string& line) {
  return {{Field(NetworkHiscores::kKindField), Field(NetworkHiscores::kSubmitKind)},
          {Field(NetworkHiscores::kDeviceField), engine::DeviceSettings::deviceString()},
          {Field(NetworkHiscores::kLevelField),
           GameState::GetLevel(0).key + std::string(GameState::onlineKeySuffix)},
          {Field(NetworkHiscores::kPlayerNameField), "Unnamed"},
          {Field(NetworkHiscores::kSecondTextField), "Unnamed"},
          {Field(NetworkHiscores::kTimeField), time},
          {Field(NetworkHiscores::kLineField), line},
          {Field(NetworkHiscores::kOptionField), "0"}};
}

TEST_F(NetworkHiscoresTest, FormsCarryTheDefaultsWhenNothingIsSavedAndNoLocationIsFound) {
  // The stub's replies are used in order, the submission's first and the opponent's second, so the
  // requests below must keep that order.
  ScoreServiceStub service({{std::string(kAcceptedSubmit)}, {"Bo|Key|Caption|40|AAEC"}});
  Use(service);

  client->SubmitTime(35.5f, "AAEC/+8=");
  // Busy from the call on, while the location is still being looked for and nothing has been
  // posted.
  EXPECT_TRUE(client->IsBusy());
  ASSERT_TRUE(RunUntilDone());
  EXPECT_FALSE(client->HasError());
  EXPECT_FALSE(client->IsBusy());
  EXPECT_EQ(client->GetReplyTime(), 12.5f);
  EXPECT_EQ(client->GetRank(), 3);
  EXPECT_EQ(client->GetOwnLineNumber(), 1);
  EXPECT_EQ(client->GetOwnMaterialKey(), "BlueKey");
  EXPECT_EQ(client->GetInfoText(), "Top ten");
  EXPECT_EQ(client->GetLineTexts(), std::vector<std::string>{"Ann"});
  EXPECT_EQ(client->GetLineMaterialKeys(), std::vector<std::string>{"red"});
  // Clears the done flag of the first request, so the next wait is for the second one.
  client->ResetState();

  // The ampersand would split the form if the level name were not escaped. The time checks the
  // number format: 0.1f must be sent as "0.1", not with the digits of its inexact binary value.
  client->RequestOpponentLine("Other&Level", 0.1f);
  ASSERT_TRUE(RunUntilDone());
  EXPECT_FALSE(client->HasError());
  EXPECT_EQ(client->GetOpponentTime(), 40.0f);

  const std::vector<std::string> bodies = service.bodies();
  ASSERT_EQ(bodies.size(), 2u);
  // A plus sign left unescaped in the line data would decode as a space, so this comparison covers
  // the escaping as well.
  EXPECT_EQ(DecodeForm(bodies[0]), SubmissionDefaults("35.5", "AAEC/+8="));
  // With no option saved, the opponent request sends "1" where the submission sends "0". The two
  // defaults differ, so they cannot be merged into one.
  const Form opponent = {
      {Field(NetworkHiscores::kKindField), Field(NetworkHiscores::kOpponentKind)},
      {Field(NetworkHiscores::kDeviceField), engine::DeviceSettings::deviceString()},
      {Field(NetworkHiscores::kLevelField), "Other&Level" + std::string(GameState::onlineKeySuffix)},
      {Field(NetworkHiscores::kTimeField), "0.1"},
      {Field(NetworkHiscores::kOptionField), "1"}};
  EXPECT_EQ(DecodeForm(bodies[1]), opponent);

  // One line for each request: both looked for a location and both went on without it.
  EXPECT_EQ(LogCount(LogLevel::Info, NetworkHiscores::kWithoutLocationLog), 2);
  EXPECT_EQ(LogCount(LogLevel::Info, NetworkHiscores::kWithLocationLog), 0);
  // The reply's texts stay out of the log: only its part count is written.
  EXPECT_EQ(LogCount(LogLevel::Info, "Reply parts received: 7"), 1);
  EXPECT_EQ(LogCount(LogLevel::Info, "Reply parts received: 5"), 1);
  EXPECT_FALSE(log().Contains("Top ten"));
  EXPECT_FALSE(log().Contains("Caption"));
}

TEST_F(NetworkHiscoresTest, SavedTextsAndTheLocationArriveIntact) {
  // Mixes multi-byte letters with characters that have a meaning in a form. The "%20" is literal
  // text and must arrive as those three characters, not as a space.
  const std::string name = "Zoë & Ünal = 1+1/2 %20";
  const std::string motto = "日本 ça?&=";
  PlayerPrefs::SetString(std::string(GameState::playerNameKey), name);
  PlayerPrefs::SetString(std::string(GameState::onlineFieldKey), motto);
  // A saved option replaces both defaults, so the same 3 is expected in the submission and in the
  // opponent request.
  PlayerPrefs::SetInt(std::string(GameState::optionKey), 3);
  ScoreServiceStub service({{std::string(kAcceptedSubmit)}, {"Bo|Key|Caption|40|AAEC"}});
  Use(service);
  // The service reports a location from its first read, so each request is posted with the
  // coordinates and without waiting.
  Script("0 location running 48.5 -2.25 120.5\n");

  // 61.0625 is exact in binary, so the expected text has no rounding in it.
  client->SubmitTime(61.0625f, "+/8=");
  ASSERT_TRUE(RunUntilDone());
  client->ResetState();
  client->RequestOpponentLine("Lévél/%+", 7.0f);
  ASSERT_TRUE(RunUntilDone());

  const Form location = {{Field(NetworkHiscores::kLatitudeField), "48.5"},
                         {Field(NetworkHiscores::kLongitudeField), "-2.25"},
                         {Field(NetworkHiscores::kAltitudeField), "120.5"}};
  Form submission = SubmissionDefaults("61.0625", "+/8=");
  submission[3].second = name;
  submission[4].second = motto;
  submission[7].second = "3";
  // The coordinates come after the last regular field, and they are present only when a location
  // was found; the test without one expects no such fields at all.
  submission.insert(submission.end(), location.begin(), location.end());
  Form opponent = {
      {Field(NetworkHiscores::kKindField), Field(NetworkHiscores::kOpponentKind)},
      {Field(NetworkHiscores::kDeviceField), engine::DeviceSettings::deviceString()},
      {Field(NetworkHiscores::kLevelField), "Lévél/%+" + std::string(GameState::onlineKeySuffix)},
      {Field(NetworkHiscores::kTimeField), "7"},
      {Field(NetworkHiscores::kOptionField), "3"}};
  opponent.insert(opponent.end(), location.begin(), location.end());

  const std::vector<std::string> bodies = service.bodies();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(DecodeForm(bodies[0]), submission);
  EXPECT_EQ(DecodeForm(bodies[1]), opponent);
  // The coordinates never reach the log.
  EXPECT_EQ(LogCount(LogLevel::Info, NetworkHiscores::kWithLocationLog), 2);
  EXPECT_FALSE(log().Contains("48.5"));
  EXPECT_FALSE(log().Contains("120.5"));
}

// The error lines logged after the first `from` lines.
std::vector<std::string> ErrorsSince(const engine::detail::LogCapture& log, std::size_t from) {
  std::vector<std::string> errors;
  // Starting at the earlier line count leaves out the errors of previous cases, since the log
  // keeps growing through a test.
  for (std::size_t i = from; i < log.lines().size(); ++i) {
    if (log.lines()[i].level == LogLevel::Error) errors.push_back(log.lines()[i].message);
  }
  return errors;
}

// A refused reply logs exactly one error line, which gives the reason; an accepted one logs none.
std::vector<std::string> ReasonLines(const char* reason) {
  // No reason means an accepted reply, for which the list of error lines must be empty.
  if (reason == nullptr) return {};
  return {std::string(NetworkHiscores::kParseErrorLog) + ": " + reason};
}

// A reply and the client's complete state after it. For a refused reply the values are those that
// must be left standing.
struct SubmitCase {
  const char* reply;
  bool error;
  const char* reason;  // null when accepted
  float replyTime;
  int rank;
  int ownLine;
  const char* ownKey;
  const char* info;
  std::vector<std::string> texts;
  std::vector<std::string> keys;
};

TEST_F(NetworkHiscoresTest, SubmissionRepliesSetTheFieldsAndFlagsOfTheGrammar) {
  // The rows of the baseline reply that is parsed before each case; a refusal must leave them in
  // place.
  const std::vector<std::string> oldTexts = {"old row"};
  const std::vector<std::string> oldKeys = {"old key"};
  // The expected values show two passes. Part count and characters are checked first, so "7x" as
  // rank leaves even the time at 1. Then the numbers are read in order and stored one by one, so a
  // rank of 2147483648, one above the largest int, fails after the time has already become 35.5.
  // Rows are replaced only when the whole reply is accepted.
  const std::vector<SubmitCase> cases = {
      {"35.5|7|2|GoldKey|Well done", false, nullptr, 35.5f, 7, 2, "GoldKey", "Well done", {}, {}},
      // 5 + 2n + 1 parts: the row texts, then their keys; the empty last part is not used.
      {"35.5|7|2|K|I|Ann|Bob|Red|BLUE|",
       false,
       nullptr,
       35.5f,
       7,
       2,
       "K",
       "I",
       {"Ann", "Bob"},
       {"Red", "BLUE"}},
      {"+.5|+0|-3|||||", false, nullptr, 0.5f, 0, -3, "", "", {""}, {""}},
      {"0|1|1|K|I", false, nullptr, 0.0f, 1, 1, "K", "I", {}, {}},
      {"35.5|7|2|Gold", true, "4 parts, where a submission reply has 5 or more", 1.0f, 1, 1, "old",
       "old info", oldTexts, oldKeys},
      {"35.5|7x|2|Gold|Info", true, "the rank (part 2) holds a character other than digits and signs", 1.0f,
       1, 1, "old", "old info", oldTexts, oldKeys},
      {"35,5|7|2|Gold|Info", true,
       "the time (part 1) holds a character other than digits, signs and the decimal point", 1.0f, 1, 1,
       "old", "old info", oldTexts, oldKeys},
      // Passes its character check, does not read as a number: nothing before it, so nothing changes.
      {"|7|2|Gold|Info", true, "the time (part 1) is empty", 1.0f, 1, 1, "old", "old info", oldTexts,
       oldKeys},
      // The best time the game would keep: a negative one does not read either.
      {"-17.5|7|2|Gold|Info", true, "the time (part 1) is negative", 1.0f, 1, 1, "old", "old info", oldTexts,
       oldKeys},
      // The fields before the failing part keep their new values.
      {"35.5|2147483648|2|Gold|Info", true, "the rank (part 2) is out of range", 35.5f, 1, 1, "old",
       "old info", oldTexts, oldKeys},
      {"35.5|7|+-2|Gold|Info", true, "the own row number (part 3) is not a number", 35.5f, 7, 1, "old",
       "old info", oldTexts, oldKeys},
      {"1e3|7|2|Gold|Info", true,
       "the time (part 1) holds a character other than digits, signs and the decimal point", 1.0f, 1, 1,
       "old", "old info", oldTexts, oldKeys},
      {"340282366920938463463374607431768211456000|7|2|Gold|Info", true, "the time (part 1) is out of range",
       1.0f, 1, 1, "old", "old info", oldTexts, oldKeys},
      {"3.5.5|7|2|Gold|Info", true, "the time (part 1) is not a number", 1.0f, 1, 1, "old", "old info",
       oldTexts, oldKeys},
  };
  for (const SubmitCase& c : cases) {
    SCOPED_TRACE(c.reply);
    // Gives every field a known old value, including one row, so that both a kept field and a
    // replaced one can be told apart.
    client->ParseSubmitReply("1|1|1|old|old info|old row|old key");
    // Clears the done and error flags but keeps the parsed values, which is why the refused cases
    // can still expect the old ones.
    client->ResetState();
    const std::size_t linesBefore = log().lines().size();

    client->ParseSubmitReply(c.reply);
    // A refused reply ends the request too; success and failure differ only in the error flag.
    EXPECT_TRUE(client->IsDone());
    EXPECT_EQ(client->HasError(), c.error);
    // Comparing the whole list catches a second error line as well as a wrong reason.
    EXPECT_EQ(ErrorsSince(log(), linesBefore), ReasonLines(c.reason));
    EXPECT_EQ(client->GetReplyTime(), c.replyTime);
    EXPECT_EQ(client->GetRank(), c.rank);
    EXPECT_EQ(client->GetOwnLineNumber(), c.ownLine);
    EXPECT_EQ(client->GetOwnMaterialKey(), c.ownKey);
    EXPECT_EQ(client->GetInfoText(), c.info);
    // An accepted reply of five parts has no rows and must empty the lists, not leave the
    // baseline's row standing.
    EXPECT_EQ(client->GetLineTexts(), c.texts);
    EXPECT_EQ(client->GetLineMaterialKeys(), c.keys);
  }
}

// What a reply does to the validity flag: a rejected part count or time part sets it invalid, an
// accepted reply clears that, a time part that does not read leaves it as it was.
enum class Validity { Valid, Invalid, Kept };

// As for submissions, a reply with the state expected after it, plus what becomes of the validity
// flag.
struct OpponentCase {
  const char* reply;
  bool error;
  const char* reason;  // null when accepted
  Validity validity;
  const char* first;
  const char* key;
  const char* second;
  float time;
  const char* line;
};

TEST_F(NetworkHiscoresTest, OpponentRepliesSetTheFieldsAndFlagsOfTheGrammar) {
  // The part count and the characters of the time are checked before anything is stored, so those
  // refusals keep all the old texts. A sixth part is accepted and ignored, a seventh is refused.
  const std::vector<OpponentCase> cases = {
      {"Ann|RedKey|Fast one|41.25|AAEC", false, nullptr, Validity::Valid, "Ann", "RedKey", "Fast one", 41.25f,
       "AAEC"},
      {"Ann|Red|Fast|41.25|AAEC|anything", false, nullptr, Validity::Valid, "Ann", "Red", "Fast", 41.25f,
       "AAEC"},
      {"Ann|Red|Fast|41.25|AAEC|x|y", true, "7 parts, where an opponent reply has 5 or 6", Validity::Invalid,
       "old1", "oldKey", "old2", 9.0f, "old line"},
      {"Ann|Red|Fast|41.25", true, "4 parts, where an opponent reply has 5 or 6", Validity::Invalid, "old1",
       "oldKey", "old2", 9.0f, "old line"},
      {"Ann|Red|Fast|4x|AAEC", true,
       "the opponent's time (part 4) holds a character other than digits, signs and the decimal point",
       Validity::Invalid, "old1", "oldKey", "old2", 9.0f, "old line"},
      // The texts before the time are already taken; the time, the line and the validity flag stay.
      {"Ann|Red|Fast||AAEC", true, "the opponent's time (part 4) is empty", Validity::Kept, "Ann", "Red",
       "Fast", 9.0f, "old line"},
  };
  for (const OpponentCase& c : cases) {
    // From either value of the flag, so that setting, clearing and keeping it all show.
    for (const bool wasInvalid : {false, true}) {
      SCOPED_TRACE(std::string(c.reply) + (wasInvalid ? " after an invalid reply" : " after a valid reply"));
      client->ParseOpponentReply("old1|oldKey|old2|9|old line");
      client->ResetState();
      // Set by hand after the reset, because the baseline reply was accepted and so left the flag
      // clear.
      client->opponentReplyInvalid = wasInvalid;
      const std::size_t linesBefore = log().lines().size();

      client->ParseOpponentReply(c.reply);
      EXPECT_TRUE(client->IsDone());
      EXPECT_EQ(client->HasError(), c.error);
      EXPECT_EQ(ErrorsSince(log(), linesBefore), ReasonLines(c.reason));
      // Turns the expected effect into a value: Kept after an invalid reply gives false and after
      // a valid one true, while the other two do not depend on the start.
      const bool valid = c.validity == Validity::Kept ? !wasInvalid : c.validity == Validity::Valid;
      EXPECT_EQ(client->IsOpponentReplyValid(), valid);
      EXPECT_EQ(client->GetOpponentFirstText(), c.first);
      EXPECT_EQ(client->GetOpponentMaterialKey(), c.key);
      EXPECT_EQ(client->GetOpponentSecondText(), c.second);
      EXPECT_EQ(client->GetOpponentTime(), c.time);
      EXPECT_EQ(client->GetOpponentLineData(), c.line);
    }
  }
}

TEST_F(NetworkHiscoresTest, TheCharacterChecksTakeDigitsSignsAndForNumbersThePoint) {
  struct Check {
    const char* text;
    bool integer;
    bool number;
  };
  // These checks look at single characters and not at the number as a whole. An empty text has no
  // wrong character and passes, and so does "+-+"; it is the later reading of the number that
  // refuses them.
  for (const Check& check : std::vector<Check>{{"", true, true},
                                               {"0123456789", true, true},
                                               {"+-+", true, true},
                                               {"-1.5", false, true},
                                               {"1,5", false, false},
                                               {"1e5", false, false},
                                               {" 1", false, false},
                                               {"1|2", false, false}}) {
    SCOPED_TRACE(check.text);
    EXPECT_EQ(NetworkHiscores::IsInteger(check.text), check.integer);
    EXPECT_EQ(NetworkHiscores::IsNumber(check.text), check.number);
  }
}

TEST_F(NetworkHiscoresTest, TransportFailuresEndTheRequestAndCancelTheTimeOut) {
  ScoreServiceStub failing({{"server fault", 500}});
  // Two kinds of failure: a service that answers with status 500, and a port where nothing
  // listens.
  const std::vector<std::string> addresses = {
      failing.Url(), "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores"};
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    engine::Settings::Set("server", address);
    // The log is shared by both rounds of the loop, so the new lines are counted as a difference.
    const int failuresBefore = LogCount(LogLevel::Error, NetworkHiscores::kTransportErrorLog);

    client->SubmitTime(30.0f, "AAEC");
    ASSERT_TRUE(RunUntilDone());
    EXPECT_TRUE(client->HasError());
    EXPECT_FALSE(client->IsBusy());
    EXPECT_EQ(LogCount(LogLevel::Error, NetworkHiscores::kTransportErrorLog) - failuresBefore, 1);
    // Still the value of a new client: the body of the failed answer was not parsed.
    EXPECT_EQ(client->GetReplyTime(), 0.0f);
    EXPECT_TRUE(client->GetLineTexts().empty());

    client->ResetState();
    // Goes past the 25 seconds of the time-out. A timer still pending from the failed request
    // would mark the client as done again after the reset.
    RunGameSeconds(30.0);
    EXPECT_FALSE(client->IsDone());
  }
  // The stub saw just the one request of its own round, so a failure is not followed by a second
  // attempt.
  EXPECT_EQ(failing.bodies().size(), 1u);
  EXPECT_FALSE(log().Contains("server fault"));
}

TEST_F(NetworkHiscoresTest, TheTimeOutEndsTheRequestAfter25GameSecondsAndTheLateReplyIsDropped) {
  // The reply is held back for 1.5 real seconds, while the frames below run through 25 game
  // seconds without pausing.
  ScoreServiceStub slow({{std::string(kAcceptedSubmit), 200, 1500ms}});
  Use(slow);
  // A failed location service lets the form be posted at once, without a wait for the location.
  Script("0 location failed\n");
  // Taken before the submission, because the time-out counts from the call and not from the moment
  // of posting.
  const double start = engine::Time::timeAsDouble();
  client->SubmitTime(30.0f, "AAEC");
  // Short frames: however long the transfer takes to reach the service, the time-out is still ahead.
  ASSERT_TRUE(RunUntil([&] { return slow.bodies().size() == 1; }, 0.001));

  while (engine::Time::timeAsDouble() - start < 24.9) RunFrames(1, 0.1);
  // Steps of 0.1 stop just before the limit; the next loop uses steps of 0.01 to find the frame in
  // which it fires.
  EXPECT_FALSE(client->IsDone());
  while (!client->IsDone() && engine::Time::timeAsDouble() - start < 26.0) RunFrames(1, 0.01);
  EXPECT_TRUE(client->IsDone());
  EXPECT_TRUE(client->HasError());
  EXPECT_FALSE(client->IsBusy());
  // The time-out can only fire in a frame, so it may come up to one step of 0.01 late; the rest of
  // the tolerance is for rounding in the summed times.
  EXPECT_NEAR(engine::Time::timeAsDouble() - start, 25.0, 0.015);
  EXPECT_EQ(LogCount(LogLevel::Error, std::string(NetworkHiscores::kTimeoutLog) + "25 seconds"), 1);
  // The transfer went with the request.
  RunFrames(1);
  EXPECT_EQ(LiveRequests(), 0u);

  // Waits until the stub has sent its answer, so that the checks below concern a reply that really
  // was late.
  ASSERT_TRUE(RunUntil([&] { return slow.replied() == 1; }));
  RunRealFrames(20);
  EXPECT_TRUE(client->HasError());
  EXPECT_EQ(client->GetReplyTime(), 0.0f);
  // Shows that the late reply was dropped before it was handled, not parsed and then thrown away.
  EXPECT_FALSE(log().Contains(NetworkHiscores::kReplyLog));
}

TEST_F(NetworkHiscoresTest, ASecondRequestWhileTheFirstIsPostedTakesOnlyTheSecondReply) {
  // The first reply is delayed by 800 ms, so the second one overtakes it.
  ScoreServiceStub service({{"1|1|1|first|first", 200, 800ms}, {"2|2|2|second|second"}});
  Use(service);
  // With a location ready the first request is posted at once, which puts the overlap in the
  // transfer and not in the location fetch.
  Script("0 location running 1 2 3\n");

  client->SubmitTime(10.0f, "AAEC");
  // Makes sure the first form has reached the service; otherwise the second request could replace
  // it before it was posted.
  ASSERT_TRUE(RunUntil([&] { return service.bodies().size() == 1; }));
  client->SubmitTime(20.0f, "AAEC");
  ASSERT_TRUE(RunUntilDone());
  EXPECT_FALSE(client->HasError());
  EXPECT_EQ(client->GetOwnMaterialKey(), "second");

  // Both replies have to be out before the final checks, or a late first reply could still arrive
  // after them unnoticed.
  ASSERT_TRUE(RunUntil([&] { return service.replied() == 2; }));
  RunRealFrames(20);
  EXPECT_EQ(client->GetOwnMaterialKey(), "second");
  // One reply handled for two requests sent: the first was not even looked at.
  EXPECT_EQ(LogCount(LogLevel::Info, NetworkHiscores::kReplyLog), 1);
  // The first transfer went with its request.
  EXPECT_EQ(LiveRequests(), 0u);
  const std::vector<std::string> bodies = service.bodies();
  ASSERT_EQ(bodies.size(), 2u);
  // Position 5 is the time, so this is the form of the second submission.
  EXPECT_EQ(DecodeForm(bodies[1])[5].second, "20");
}

TEST_F(NetworkHiscoresTest, ARequestStartedByAReplyReceiverRunsOnUntilItsOwnEnd) {
  ScoreServiceStub service({{std::string(kAcceptedSubmit)}, {"Bo|Key|Caption|40|AAEC"}});
  Use(service);
  engine::RegisterType<ReplyChainer>();
  ReplyChainer* chainer = client->gameObject().AddComponent<ReplyChainer>();

  client->SubmitTime(10.0f, "AAEC");
  // Rank 3 comes from the first reply, so that reply has been taken. The chained request is still
  // in its one-second location wait, which is why the stub has seen one body only.
  ASSERT_TRUE(RunUntil([&] { return service.bodies().size() == 1 && client->GetRank() == 3; }));
  EXPECT_TRUE(client->IsBusy());
  EXPECT_FALSE(client->IsDone());
  // The pending time-out belongs to the chained request. If finishing the first request cancelled
  // it or set the done flag, the new request would lose its time limit or look finished.
  EXPECT_TRUE(client->IsInvoking("OnTimeout"));
  engine::Object::Destroy(chainer);

  ASSERT_TRUE(RunUntilDone());
  EXPECT_FALSE(client->HasError());
  EXPECT_EQ(client->GetOpponentFirstText(), "Bo");
  // The end of the chained request takes its time-out with it.
  EXPECT_FALSE(client->IsInvoking("OnTimeout"));
}

TEST_F(NetworkHiscoresTest, ASecondRequestWhileTheFirstIsLocatingNeverPostsTheFirst) {
  ScoreServiceStub service({{"Bo|Key|Caption|40|AAEC"}});
  Use(service);

  client->SubmitTime(10.0f, "AAEC");
  // Ten frames are a sixth of a second, well inside the first wait of the location fetch, so
  // nothing has been posted yet.
  RunFrames(10);
  client->RequestOpponentLine("Level", 5.0f);
  // The first fetch was given up, so only the second one waits.
  EXPECT_EQ(engine().coroutines().running(), 1u);
  ASSERT_TRUE(RunUntilDone());
  EXPECT_FALSE(client->HasError());
  EXPECT_EQ(client->GetOpponentFirstText(), "Bo");

  const std::vector<std::string> bodies = service.bodies();
  // The stub has one reply to give and gets one form, the opponent request; the submission is
  // dropped for good and not sent afterwards.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(DecodeForm(bodies[0])[0].second, NetworkHiscores::kOpponentKind);
  EXPECT_EQ(LogCount(LogLevel::Info, NetworkHiscores::kWithoutLocationLog), 1);
  EXPECT_EQ(engine::DeviceSettings::locationServiceStatus(), engine::LocationServiceStatus::Stopped);
}

TEST_F(NetworkHiscoresTest, ALocationReportAfterTheTimeOutPostsNothing) {
  ScoreServiceStub service({{std::string(kAcceptedSubmit)}});
  Use(service);
  // A fetch that would outlast the time-out.
  LocationFetcher::waitSeconds = 40;
  // No later event ends the start-up, so the fetch would wait for its full 40 seconds.
  Script("0 location initializing\n");

  client->SubmitTime(30.0f, "AAEC");
  // Steps of 0.25 make this 101 frames, one step past the time-out.
  RunGameSeconds(25.25);
  EXPECT_TRUE(client->IsDone());
  EXPECT_TRUE(client->HasError());

  // The time-out ended the fetch, so no report comes; and one sent anyway is not taken.
  RunGameSeconds(20.0);
  EXPECT_EQ(LogCount(LogLevel::Info, NetworkHiscores::kWithoutLocationLog), 0);
  // Sends both reports by hand. With no request waiting for a location, neither may start a
  // transfer or change the result.
  client->gameObject().SendMessage("SendWithLocation");
  client->gameObject().SendMessage("SendWithoutLocation");
  EXPECT_EQ(LiveRequests(), 0u);
  EXPECT_FALSE(log().Contains(NetworkHiscores::kWithLocationLog));
  EXPECT_TRUE(client->HasError());
  EXPECT_TRUE(service.bodies().empty());
}

TEST_F(NetworkHiscoresTest, PlainHttpIsPostedOnlyToThisMachine) {
  EXPECT_EQ(NetworkHiscores::serverAddress(), "http://127.0.0.1:8080/scores");
  // An empty setting counts as none and gives the built-in address.
  engine::Settings::Set("server", "");
  EXPECT_EQ(NetworkHiscores::serverAddress(), "http://127.0.0.1:8080/scores");

  engine::Settings::Set("server", "http://scores.example.org/scores");
  client->SubmitTime(30.0f, "AAEC");
  // Checked without running a frame: the refusal is made inside the call, before a location fetch
  // or a transfer starts.
  EXPECT_TRUE(client->IsDone());
  EXPECT_TRUE(client->HasError());
  EXPECT_FALSE(client->IsBusy());
  EXPECT_EQ(LogCount(LogLevel::Error, "must use https"), 1);
  client->ResetState();
  // Were a time-out or a fetch still running from the refused request, it would show in these 30
  // seconds as a done flag or a location log line.
  RunGameSeconds(30.0);
  EXPECT_FALSE(client->IsDone());
  EXPECT_EQ(LiveRequests(), 0u);
  EXPECT_FALSE(log().Contains(NetworkHiscores::kWithoutLocationLog));

  struct Address {
    const char* url;
    bool permitted;
  };
  // Encrypted addresses are permitted for any host as long as there is one. Plain ones need a host
  // that is this machine as a whole: a longer name that merely begins like it is refused, and text
  // before an @ is user information, not the host. Scheme and host ignore case. A colon without a
  // port, an unclosed bracket, another scheme or none at all is refused.
  for (const Address& address : std::vector<Address>{{"https://scores.example.org/api", true},
                                                     {"HTTPS://scores.example.org", true},
                                                     {"http://127.0.0.1:8080/scores", true},
                                                     {"http://127.0.0.1", true},
                                                     {"http://LocalHost:1/x?y", true},
                                                     {"http://[::1]:9/x", true},
                                                     {"http://example.com/", false},
                                                     {"http://127.0.0.2/", false},
                                                     {"http://127.0.0.1.example.com/", false},
                                                     {"http://127.0.0.1@example.com/", false},
                                                     {"http://localhost:80@example.com/", false},
                                                     {"http://127.0.0.1:/", false},
                                                     {"http://[::1/", false},
                                                     {"ftp://127.0.0.1/", false},
                                                     {"file:///etc/passwd", false},
                                                     {"127.0.0.1:8080/scores", false},
                                                     {"https://", false},
                                                     {"", false}}) {
    SCOPED_TRACE(address.url);
    EXPECT_EQ(engine::IsPermittedServiceAddress(address.url), address.permitted);
  }
}

}  // namespace
