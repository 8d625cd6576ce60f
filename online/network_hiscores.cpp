/*
 * Runs a score request as a chain of callbacks. Begin arms the time-out, Send keeps the form and
 * starts the location fetch, the fetch's report leads to StartPost, and the PostRequest coroutine
 * hands the reply by name to a parse handler. phase_ decides which callbacks still count, and
 * serial_ shows the coroutine whether a newer request began while it handed over its reply. The
 * parse handlers set the reply fields and the done and error flags; busy and the time-out are
 * settled afterwards in PostRequest, or in FinishWithError on a time-out or a refused address.
 */
#include "online/network_hiscores.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/settings.hpp"
#include "engine/device/device_settings.hpp"
#include "engine/net/service_address.hpp"
#include "engine/net/wait_for_www.hpp"
#include "engine/scene/game_object.hpp"
#include "game/game_state.hpp"
#include "online/location_fetcher.hpp"
#include "widgets/vgui_option_cycler.hpp"
#include "widgets/vgui_text_input.hpp"

using namespace engine;

namespace {

// Describe registers the operations under these same constants, so a name that is sent or invoked
// cannot drift from the registered one.
constexpr std::string_view kSubmitHandler = "ParseSubmitReply";
constexpr std::string_view kOpponentHandler = "ParseOpponentReply";
constexpr std::string_view kTimeoutCall = "OnTimeout";
constexpr std::string_view kRefusedAddressLog =
    "The score service address must use https (plain http only to this machine); nothing was sent";

void AddField(WWWForm& form, std::string_view name, std::string value) {
  form.AddField(std::string(name), std::move(value));
}

// Both kinds of request add the suffix here, so a submission and an opponent request for one key
// name the same level to the service.
std::string OnlineLevel(std::string_view levelKey) {
  std::string level(levelKey);
  level += GameState::onlineKeySuffix;
  return level;
}

}  // namespace

void NetworkHiscores::Describe(TypeBuilder<NetworkHiscores, MonoBehaviour>& type) {
  type.Name("NetworkHiscores")
      .Field("locationFetcher", &NetworkHiscores::locationFetcher)
      .Operation(std::string(LocationFetcher::kWithLocationMessage), &NetworkHiscores::SendWithLocation)
      .Operation(std::string(LocationFetcher::kWithoutLocationMessage), &NetworkHiscores::SendWithoutLocation)
      .Operation(std::string(kSubmitHandler), &NetworkHiscores::ParseSubmitReply)
      .Operation(std::string(kOpponentHandler), &NetworkHiscores::ParseOpponentReply)
      .Operation(std::string(kTimeoutCall), &NetworkHiscores::OnTimeout);
}

std::string NetworkHiscores::serverAddress() {
  std::string address = Settings::Get(SettingTable::server);
  return address.empty() ? std::string(SettingTable::server.defaultValue) : address;
}

// Begin comes first because it stops the earlier request, which reads form and replyMessage until
// it ends; Send then overwrites both.
void NetworkHiscores::SubmitTime(float time, const std::string& lineData) {
  Begin();
  WWWForm submission;
  AddField(submission, kKindField, std::string(kSubmitKind));
  AddField(submission, kDeviceField, DeviceSettings::deviceString());
  AddField(submission, kLevelField, OnlineLevel(GameState::GetCurrentLevel().key));
  AddField(submission, kPlayerNameField,
           VGUITextInput::GetSaved(std::string(GameState::playerNameKey), std::string(kDefaultSavedText)));
  AddField(submission, kSecondTextField,
           VGUITextInput::GetSaved(std::string(GameState::onlineFieldKey), std::string(kDefaultSavedText)));
  AddField(submission, kTimeField, FormatFloat(time));
  AddField(submission, kLineField, lineData);
  AddField(submission, kOptionField,
           FormatInt(VGUIOptionCycler::GetSaved(std::string(GameState::optionKey), kSubmitDefaultOption)));
  Send(std::move(submission), kSubmitHandler);
}

void NetworkHiscores::RequestOpponentLine(const std::string& levelKey, float time) {
  Begin();
  WWWForm request;
  AddField(request, kKindField, std::string(kOpponentKind));
  AddField(request, kDeviceField, DeviceSettings::deviceString());
  AddField(request, kLevelField, OnlineLevel(levelKey));
  AddField(request, kTimeField, FormatFloat(time));
  AddField(request, kOptionField,
           FormatInt(VGUIOptionCycler::GetSaved(std::string(GameState::optionKey), kOpponentDefaultOption)));
  Send(std::move(request), kOpponentHandler);
}

// phase_ and serial_ are not touched, so a request still under way carries on and raises done when
// it ends.
void NetworkHiscores::ResetState() {
  busy = false;
  done = false;
  error = false;
}

void NetworkHiscores::Begin() {
  // Has to run first: it cancels pending calls of kTimeoutCall, which would include the new one,
  // and it needs the old phase_ to know whether a location fetch must be cancelled.
  StopRequest();
  ++serial_;
  phase_ = Phase::Started;
  Invoke(kTimeoutCall, timeout);
  done = false;
  error = false;
  busy = true;
}

void NetworkHiscores::Send(WWWForm requestForm, std::string_view handlerName) {
  form = std::move(requestForm);
  replyMessage = std::string(handlerName);
  // Checked before the fetcher starts, so a refused address does not even switch on the location
  // service. done and error are then already set when SubmitTime or RequestOpponentLine returns.
  if (!IsPermittedServiceAddress(serverAddress())) {
    Debug::LogError(kRefusedAddressLog);
    FinishWithError();
    return;
  }
  if (!locationFetcher) {
    // Without a fetcher no report ever comes; the time-out ends the request.
    Debug::LogError("NetworkHiscores on '" + name() +
                    "': no locationFetcher is set, the request cannot be sent");
    return;
  }
  // Both report handlers drop a report in any other phase. Set after the call, this would lose an
  // immediate report and leave the request to its time-out.
  phase_ = Phase::Locating;
  // The report may come at once, inside StartCoroutine.
  locationFetcher->StartCoroutine(locationFetcher->FetchLocation(&gameObject()));
}

// The message carries no values, so the coordinates come from the fetcher's statics. They are
// added last, behind the fields the request began with.
void NetworkHiscores::SendWithLocation() {
  if (phase_ != Phase::Locating) return;
  AddField(form, kLatitudeField, FormatFloat(LocationFetcher::latitude));
  AddField(form, kLongitudeField, FormatFloat(LocationFetcher::longitude));
  AddField(form, kAltitudeField, FormatFloat(LocationFetcher::altitude));
  Debug::Log(kWithLocationLog);
  StartPost();
}

void NetworkHiscores::SendWithoutLocation() {
  if (phase_ != Phase::Locating) return;
  Debug::Log(kWithoutLocationLog);
  StartPost();
}

void NetworkHiscores::StartPost() {
  // Leaving Locating makes a second report have no effect, so a request posts its form once.
  phase_ = Phase::Posting;
  StartCoroutine(PostRequest(serial_));
}

Coroutine NetworkHiscores::PostRequest(int serial) {
  Ref<WWW> transfer = WWW::Post(serverAddress(), form);
  // Kept so that StopRequest can destroy the transfer while it is still under way.
  request_ = transfer;
  // An abandoned or timed-out request stops this coroutine, so it resumes only for its own request.
  co_await WaitForWWW(transfer);

  // The reference gives null once the transfer has been destroyed, and that is handled as a failed
  // transfer.
  const WWW* outcome = transfer.get();
  if (outcome == nullptr || !outcome->error().empty()) {
    Debug::LogError(std::string(kTransportErrorLog) +
                    (outcome != nullptr ? outcome->error() : std::string("the request was destroyed")));
    error = true;
    done = true;
  } else {
    const std::string& reply = outcome->text();
    // Parts are one more than separators: "a|b|c" logs 3, and an empty reply logs 1.
    const auto parts = std::count(reply.begin(), reply.end(), kReplySeparator) + 1;
    Debug::Log(std::string(kReplyLog) + FormatInt(parts));
    gameObject().SendMessage(replyMessage, reply);
  }
  // A receiver of the reply may have started the next request; this one's ending leaves that one alone.
  if (serial != serial_) co_return;
  phase_ = Phase::Ended;
  busy = false;
  // Reached only when no newer request has begun. Otherwise the pending time-out would be the
  // newer request's, and cancelling it would leave that one without a limit.
  CancelInvoke(kTimeoutCall);
  Object::Destroy(transfer.get());
  request_ = nullptr;
}

void NetworkHiscores::ParseSubmitReply(const std::string& reply) {
  TakeVerdict(ParseSubmitReplyText(reply, submitReply));
  // Raised for an unreadable reply too, so a requester polling IsDone is released and learns of
  // the failure from HasError.
  done = true;
}

void NetworkHiscores::ParseOpponentReply(const std::string& reply) {
  const ReplyVerdict verdict = ParseOpponentReplyText(reply, opponentReply);
  // A reply that failed only in reading its time leaves the validity as it was.
  if (TakeVerdict(verdict)) {
    opponentReplyInvalid = false;
  } else if (verdict.outcome == ReplyParse::Rejected) {
    // A time of "12s" is rejected and sets this flag. An empty time passes the character check and
    // fails only in reading, so the flag keeps its value.
    opponentReplyInvalid = true;
  }
  done = true;
}

bool NetworkHiscores::TakeVerdict(const ReplyVerdict& verdict) {
  if (verdict.outcome == ReplyParse::Accepted) return true;
  Debug::LogError(std::string(kParseErrorLog) + ": " + verdict.reason);
  error = true;
  return false;
}

void NetworkHiscores::OnTimeout() {
  // Started counts as running here, which is how a request without a location fetcher comes to its
  // end.
  if (phase_ == Phase::Ended) return;
  Debug::LogError(std::string(kTimeoutLog) + FormatFloat(timeout) + " seconds");
  FinishWithError();
}

void NetworkHiscores::StopRequest() {
  CancelInvoke(kTimeoutCall);
  // A PostRequest left waiting could resume with its transfer gone and raise error and done on the
  // request that is current by then.
  StopAllCoroutines();
  Object::Destroy(request_.get());
  request_ = nullptr;
  // phase_ must still hold the old phase at this point: only in Locating is a fetch for this
  // request under way.
  if (phase_ == Phase::Locating && locationFetcher) locationFetcher->CancelFetch();
  phase_ = Phase::Ended;
}

void NetworkHiscores::FinishWithError() {
  StopRequest();
  done = true;
  error = true;
  busy = false;
}

bool NetworkHiscores::IsInteger(std::string_view text) { return IsIntegerText(text); }

bool NetworkHiscores::IsNumber(std::string_view text) { return IsNumberText(text); }
