#pragma once
// One HTTP(S) POST on a worker thread of its own: one libcurl easy handle and
// one blocking transfer, started by the constructor.
//
// Threads and lifetime: the worker touches only its transfer's state, never
// the request or the game. The destructor aborts the transfer and joins the
// worker, so no worker outlives its transfer and the state it uses. Aborting
// is prompt: the transfer's sockets are shut down (which wakes the worker
// wherever it waits in libcurl) and the progress callback fails the transfer;
// sockets are opened and closed by our own callbacks under that state's lock,
// so a shut-down never meets a descriptor that was closed and reused. A name
// lookup that hangs is not waited for: libcurl's resolver thread finishes it
// alone.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail {

struct TransferRequest {
  std::string url;
  std::string body;
  std::vector<std::string> headerLines;  // "Name: value"
  std::string caFile;                    // empty: the system's certificate authorities
  std::string noProxy;                   // the hosts reached without a proxy (curl's list form)
};

struct TransferResult {
  std::string error;  // empty on success
  std::string text;   // the response body, empty when it was too large
  long status = 0;    // the HTTP status, 0 when none arrived
};

// What the worker and the owning thread share (in web_transfer.cpp).
struct TransferState;

class WebTransfer {
 public:
  static constexpr long kConnectTimeoutMs = 10'000;
  static constexpr long kTotalTimeoutMs = 30'000;
  // A response body longer than this fails the transfer as it arrives, with
  // an empty text; a real reply is a few kilobytes.
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;
  // The workers' thread name, as the system shows it.
  static constexpr const char* kWorkerName = "slipmark-www";

  explicit WebTransfer(TransferRequest request);
  ~WebTransfer();
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  // Asks the worker to stop as soon as it can; its result is then discarded.
  void Abort();
  // The result once the worker has finished (it is joined then); empty while
  // it runs. Returns a result once only.
  std::optional<TransferResult> TakeResult();

 private:
  std::unique_ptr<TransferState> state_;
  std::thread worker_;
  bool taken_ = false;
};

}  // namespace engine::detail
