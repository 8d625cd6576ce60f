#include "engine/net/web_transfer.hpp"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include <curl/curl.h>

namespace engine::detail {

// The request is written before the worker starts and the result belongs to the worker until
// finished is true, so neither needs a lock.
struct TransferState {
  TransferRequest request;
  TransferResult result;
  std::atomic<bool> aborted{false};
  std::atomic<bool> finished{false};
  std::mutex socketsMutex;
  std::vector<int> sockets;  // open sockets of the transfer, guarded by socketsMutex
};

namespace {

using State = TransferState;

struct EasyCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& state = *static_cast<State*>(context);
  const std::size_t length = size * count;
  // A reply is outside input: a server that never stops sending must not
  // grow the game's memory without end.
  if (length > WebTransfer::kMaxBodyBytes - state.result.text.size()) {
    state.result.error =
        "the response is larger than " + std::to_string(WebTransfer::kMaxBodyBytes) + " bytes";
    state.result.text.clear();
    state.result.text.shrink_to_fit();
    return 0;
  }
  try {
    state.result.text.append(data, length);
  } catch (const std::bad_alloc&) {
    state.result.error = "the response is too large";
    return 0;  // fails the transfer; no exception may cross libcurl
  }
  return length;
}

int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<State*>(context)->aborted.load() ? 1 : 0;
}

curl_socket_t OpenSocket(void* context, curlsocktype, curl_sockaddr* address) {
  auto& state = *static_cast<State*>(context);
  std::lock_guard lock(state.socketsMutex);
  // Checked under the lock: a socket is either listed before Abort walks the list, or refused here
  // because the flag is already set.
  if (state.aborted.load()) return CURL_SOCKET_BAD;
  const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket < 0) return CURL_SOCKET_BAD;
  try {
    state.sockets.push_back(socket);
  } catch (const std::bad_alloc&) {
    ::close(socket);
    return CURL_SOCKET_BAD;
  }
  return socket;
}

int CloseSocket(void* context, curl_socket_t socket) {
  auto& state = *static_cast<State*>(context);
  std::lock_guard lock(state.socketsMutex);
  // Unlisted before it is closed, since the system may hand the same number out again at once.
  std::erase(state.sockets, socket);
  return ::close(socket);
}

void SetUp(CURL* curl, State& state, curl_slist* headers, char* errorText) {
  const TransferRequest& request = state.request;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for time-outs, which would affect the whole process and not
  // just this thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // An ended transfer leaves a name lookup still under way to libcurl's
  // resolver thread (which frees itself) instead of waiting for it, which
  // can take the name servers' whole time-out; that thread touches nothing
  // of ours.
  curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying, so the body must stay unchanged in the state until
  // the transfer ends. The explicit size lets it contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, WebTransfer::kConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, WebTransfer::kTotalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  // Overrides libcurl's own reading of no_proxy, so the string must already include the hosts from
  // the environment.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, request.noProxy.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  // Without this the progress callback is never called and the aborted flag would go unnoticed
  // there.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &state);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &state);
}

// Null when memory ran out.
curl_slist* HeaderList(const std::vector<std::string>& lines) {
  curl_slist* list = nullptr;
  for (const std::string& line : lines) {
    // A failed append leaves the old list intact, so list is replaced only after success and can
    // still be freed.
    curl_slist* extended = curl_slist_append(list, line.c_str());
    if (extended == nullptr) {
      curl_slist_free_all(list);
      return nullptr;
    }
    list = extended;
  }
  return list;
}

void Transfer(State& state) {
  TransferResult& result = state.result;
  std::vector<std::string> lines = state.request.headerLines;
  // Without this libcurl may wait for a "100 Continue" that many servers never send.
  lines.emplace_back("Expect:");
  // Declared before the handle, so it outlives the handle's clean-up.
  char errorText[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, ListCleanup> headers(HeaderList(lines));
  std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
  if (!curl || !headers) {
    result.error = "the transfer could not be set up";
    return;
  }
  SetUp(curl.get(), state, headers.get(), errorText);
  const CURLcode code = curl_easy_perform(curl.get());
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    if (result.error.empty()) result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status > 299) {
    // Redirects are not followed, so a 3xx carries no answer either, whatever its body says.
    result.error = "HTTP status " + std::to_string(result.status);
  }
}

}  // namespace

WebTransfer::WebTransfer(TransferRequest request) : state_(std::make_unique<TransferState>()) {
  // libcurl's global set-up is not safe to race with transfers, so it runs
  // once, on the thread that makes the first request.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  state_->request = std::move(request);
  try {
    worker_ = std::thread([state = state_.get()] {
      pthread_setname_np(pthread_self(), kWorkerName);
      try {
        Transfer(*state);
      } catch (...) {
        // An exception leaving the thread function would end the whole program.
        state->result.error = "the transfer failed";
      }
      // Must stay last: once this is seen as true, the owner reads the result.
      state->finished.store(true);
    });
  } catch (const std::system_error&) {
    state_->result.error = "the transfer could not be started";
    // With no worker to do it, finished is set here so that TakeResult still delivers the error.
    state_->finished.store(true);
  }
}

WebTransfer::~WebTransfer() {
  Abort();
  if (worker_.joinable()) worker_.join();
}

void WebTransfer::Abort() {
  // Set before the lock is taken, so an OpenSocket call that gets the lock after this one sees it.
  state_->aborted.store(true);
  std::lock_guard lock(state_->socketsMutex);
  for (const int socket : state_->sockets) ::shutdown(socket, SHUT_RDWR);
}

std::optional<TransferResult> WebTransfer::TakeResult() {
  if (taken_ || !state_->finished.load()) return std::nullopt;
  if (worker_.joinable()) worker_.join();
  taken_ = true;
  return std::move(state_->result);
}

}  // namespace engine::detail
