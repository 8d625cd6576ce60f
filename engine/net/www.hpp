#pragma once
// A web request: an HTTP(S) POST of a form, started when it is made and
// carried out on a worker thread of its own (see web_transfer.hpp).
//
//   Ref<WWW> www = WWW::Post(url, form);
//   co_await WaitForWWW(www);
//   if (!www->error().empty()) ... else ... www->text() ...
//
// The engine owns every request (game code keeps a Ref). Its outcome is
// published at the end of a frame, after LateUpdate, so within a frame every
// reader sees the same isDone, error and text. `error` is non-empty when the
// transfer failed (no connection, a certificate or host name that does not
// verify, the 10 s connect or 30 s total time-out, a response body beyond
// 1 MB) or the server answered with a status outside 200-299 ("HTTP status
// 302"); `text` is the response body either way, and empty for a body beyond
// 1 MB. Redirects are not followed, so a redirect is a failed request.
//
// Destroying a request aborts its transfer at once (it is then done, with an
// error) and frees it at the end of the frame. Loading a scene destroys every
// request, so a request lives until it is destroyed or the next scene load.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/object.hpp"

namespace engine {

class WWWForm;

namespace detail {
class NetWorld;
class WebTransfer;
}  // namespace detail

class WWW final : public Object {
 public:
  // Starts the post; never null. HTTPS verifies the server's certificate
  // and host name, against the setting ca_file when it names a file.
  static WWW* Post(std::string url, const WWWForm& form);

  ~WWW() override;

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  const std::string& error() const { return error_; }
  const std::string& text() const { return text_; }

 protected:
  void MarkDestroyed() override;
  bool ReleaseFromOwner() override;

 private:
  friend class detail::NetWorld;
  WWW(std::string url, const WWWForm& form);
  // Takes the transfer's outcome once the worker has finished.
  void Publish();
  void Abort();

  std::string url_;
  std::unique_ptr<detail::WebTransfer> transfer_;
  bool done_ = false;
  std::string error_;
  std::string text_;
};

}  // namespace engine
