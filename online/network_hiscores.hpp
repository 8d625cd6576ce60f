#pragma once
// The game's client of the online score service: a best-time submission and an opponent-line request,
// each an HTTP form post whose reply fills the reply fields below (grammars in score_reply.hpp).
//
// A request runs over many frames: Begin starts a time-out of `timeout` seconds of game time, the form
// is built, the location fetcher reports (with or without a location), the form is posted and the reply
// is handed by name to the request's reply handler. The requester polls IsDone once a frame; HasError
// then says whether the reply fields are usable, and ResetState clears the flags (never the fields).
//
// Every request that fails writes one error line that says why: the time-out (kTimeoutLog), the
// transfer's error, an HTTP status outside 2xx among them (kTransportErrorLog), the part of the reply
// that could not be read (kParseErrorLog), or a refused address. No line holds a reply text or a
// coordinate.
//
// One request at a time, the latest wins: Begin abandons a request still running (its time-out, its
// location fetch, its post and the web request's transfer). A request that has ended - reply handled,
// transfer failed, time-out, or a refused address - takes no further events: a late location report
// posts nothing and a late reply is never handled.
//
// The address is the setting `server` (its default when unset or empty). It must be https, or
// plain http to this machine only (engine/net/service_address.hpp); any other address ends the request
// at once with an error and posts nothing.
//
// Form fields, in order (numbers in the fixed culture of engine/core/number_text.hpp):
//   submission: request=submit, platform, levelname, playername, motto, time, racingline, option
//   opponent:   request=rematch, platform, levelname, time, option
//   then, after a report with a location: latDegree, meridian, altitude (latitude, longitude, altitude).
// The saved name and motto default to kDefaultSavedText, the option to 0 (submission) or 1 (opponent).

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/www.hpp"
#include "engine/net/www_form.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"
#include "online/score_reply.hpp"

class LocationFetcher;

class NetworkHiscores : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<NetworkHiscores, engine::MonoBehaviour>& type);

  static constexpr float timeout = 25.0f;

  static constexpr std::string_view kKindField = "request";
  static constexpr std::string_view kDeviceField = "platform";
  static constexpr std::string_view kLevelField = "levelname";
  static constexpr std::string_view kPlayerNameField = "playername";
  static constexpr std::string_view kSecondTextField = "motto";
  // The same text as the trophies' time stamp field.
  static constexpr std::string_view kTimeField = "time";
  static constexpr std::string_view kLineField = "racingline";
  static constexpr std::string_view kOptionField = "option";
  static constexpr std::string_view kLatitudeField = "latDegree";
  static constexpr std::string_view kLongitudeField = "meridian";
  static constexpr std::string_view kAltitudeField = "altitude";
  static constexpr std::string_view kSubmitKind = "submit";
  static constexpr std::string_view kOpponentKind = "rematch";
  static constexpr std::string_view kDefaultSavedText = "Unnamed";
  static constexpr int kSubmitDefaultOption = 0;
  static constexpr int kOpponentDefaultOption = 1;

  static constexpr std::string_view kWithLocationLog = "Sending location";
  static constexpr std::string_view kWithoutLocationLog =
      "No location was found; sending without a location.";
  static constexpr std::string_view kTransportErrorLog = "Request failed: ";
  static constexpr std::string_view kTimeoutLog = "Request timed out: no answer within ";
  static constexpr std::string_view kReplyLog = "Reply parts received: ";
  // Followed by ": " and the reason.
  static constexpr std::string_view kParseErrorLog = "The score reply could not be read";

  // The address every form is posted to.
  static std::string serverAddress();

  // A best-time submission for the current level (GameState::GetCurrentLevel), with the time and the
  // level's line as Base64 text.
  void SubmitTime(float time, const std::string& lineData);
  // An opponent line for the level with that key, near that time.
  void RequestOpponentLine(const std::string& levelKey, float time);

  bool IsDone() const { return done; }
  bool HasError() const { return error; }
  bool IsBusy() const { return busy; }
  // Clears the three flags; the reply fields keep their values.
  void ResetState();

  float GetReplyTime() const { return submitReply.replyTime; }
  int GetRank() const { return submitReply.playerRank; }
  int GetOwnLineNumber() const { return submitReply.ownLineNumber; }
  const std::string& GetOwnMaterialKey() const { return submitReply.ownMaterialKey; }
  const std::string& GetInfoText() const { return submitReply.infoText; }
  const std::vector<std::string>& GetLineTexts() const { return submitReply.lineTexts; }
  const std::vector<std::string>& GetLineMaterialKeys() const { return submitReply.lineMaterialKeys; }
  const std::string& GetOpponentFirstText() const { return opponentReply.firstText; }
  const std::string& GetOpponentMaterialKey() const { return opponentReply.materialKey; }
  const std::string& GetOpponentSecondText() const { return opponentReply.secondText; }
  float GetOpponentTime() const { return opponentReply.time; }
  const std::string& GetOpponentLineData() const { return opponentReply.lineData; }
  bool IsOpponentReplyValid() const { return !opponentReplyInvalid; }

  // The location fetcher's reports; they count only while the running request waits for its location.
  void SendWithLocation();
  void SendWithoutLocation();
  // The reply handlers, sent by name with the reply body. A rejected reply (part count, or a number
  // part with a character outside its set) changes no field; one whose number part does not read keeps
  // the fields before that part. Either ends with an error and logs kParseErrorLog with the reason.
  void ParseSubmitReply(const std::string& reply);
  void ParseOpponentReply(const std::string& reply);
  // Ends the running request with an error.
  void OnTimeout();

  // Whether every character is a digit or a sign / additionally the decimal point; the empty text passes.
  static bool IsInteger(std::string_view text);
  static bool IsNumber(std::string_view text);

  engine::Ref<LocationFetcher> locationFetcher;
  engine::WWWForm form;
  std::string replyMessage;
  bool busy = false;
  bool done = false;
  bool error = false;

  // The last accepted reply of each kind, or as far as a reply that did not read got.
  SubmitReply submitReply;
  OpponentReply opponentReply;
  bool opponentReplyInvalid = false;

 private:
  // Started: begun, its location fetch not (yet) under way.
  enum class Phase { Ended, Started, Locating, Posting };

  // Abandons a running request, then starts the time-out and raises busy.
  void Begin();
  void Send(engine::WWWForm requestForm, std::string_view handlerName);
  void StartPost();
  engine::Coroutine PostRequest(int serial);
  // Stops everything the running request still has under way; the flags stay as they are.
  void StopRequest();
  void FinishWithError();
  // Logs the reason of a reply that was not accepted and raises the error flag; true when accepted.
  bool TakeVerdict(const ReplyVerdict& verdict);

  Phase phase_ = Phase::Ended;
  // Tells the post coroutine of the current request from one that was abandoned.
  int serial_ = 0;
  engine::Ref<engine::WWW> request_;
};
