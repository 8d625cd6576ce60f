#include "engine/net/www.hpp"

#include <cstdlib>

#include "engine/core/settings.hpp"
#include "engine/core/text_split.hpp"
#include "engine/net/net_world.hpp"
#include "engine/net/web_transfer.hpp"
#include "engine/net/www_form.hpp"
#include "engine/scene/engine.hpp"

namespace engine {
namespace {

// This machine is always reached without a proxy - a plain http service on it must not be reached
// through one elsewhere -, besides the hosts the environment exempts.
std::string NoProxyHosts() {
  const char* fromEnvironment = std::getenv("no_proxy");
  if (fromEnvironment == nullptr || *fromEnvironment == '\0') fromEnvironment = std::getenv("NO_PROXY");
  std::string hosts(fromEnvironment != nullptr ? Trim(fromEnvironment) : std::string_view());
  if (hosts == "*") return hosts;
  if (!hosts.empty()) hosts += ",";
  return hosts + "localhost,127.0.0.1,::1";
}

}  // namespace

WWW* WWW::Post(std::string url, const WWWForm& form) {
  detail::NetWorld& net = detail::Engine::Current().GetSubsystem<detail::NetWorld>();
  return &net.Adopt(std::unique_ptr<WWW>(new WWW(std::move(url), form)));
}

WWW::WWW(std::string url, const WWWForm& form) : Object("WWW"), url_(std::move(url)) {
  detail::TransferRequest request;
  request.url = url_;
  request.body = form.data();
  for (const auto& [name, value] : form.headers()) request.headerLines.push_back(name + ": " + value);
  request.caFile = Settings::Get(SettingTable::caFile);
  request.noProxy = NoProxyHosts();
  transfer_ = std::make_unique<detail::WebTransfer>(std::move(request));
}

// The transfer's destructor aborts and joins its worker.
WWW::~WWW() = default;

void WWW::Publish() {
  if (done_) return;
  std::optional<detail::TransferResult> result = transfer_->TakeResult();
  if (!result) return;
  done_ = true;
  error_ = std::move(result->error);
  text_ = std::move(result->text);
}

void WWW::Abort() {
  if (done_) return;
  transfer_->Abort();
  done_ = true;
  error_ = "the request was aborted";
}

void WWW::MarkDestroyed() {
  Object::MarkDestroyed();
  Abort();
}

bool WWW::ReleaseFromOwner() {
  // Frees this object: nothing of it may be touched afterwards.
  detail::NetWorld* net = detail::Engine::Current().FindSubsystem<detail::NetWorld>();
  return net != nullptr && net->Free(*this);
}

}  // namespace engine
