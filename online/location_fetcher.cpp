#include "online/location_fetcher.hpp"

#include "engine/device/device_settings.hpp"
#include "engine/scene/application.hpp"

using namespace engine;

namespace {

// Where the editor pretends the device is.
constexpr float kEditorLatitude = 52.5f;
constexpr float kEditorLongitude = 13.25f;
constexpr float kEditorAltitude = 34.0f;

// Keeps the location service on for one fetch. It goes off when the fetch lets go, or when the fetch's
// coroutine ends in any other way (stopped while it waits, its component destroyed).
class LocationServiceHold {
 public:
  LocationServiceHold() { DeviceSettings::StartLocationServiceUpdates(); }
  ~LocationServiceHold() { Release(); }
  LocationServiceHold(const LocationServiceHold&) = delete;
  LocationServiceHold& operator=(const LocationServiceHold&) = delete;

  void Release() {
    if (!held_) return;
    held_ = false;
    DeviceSettings::StopLocationServiceUpdates();
  }

 private:
  bool held_ = true;
};

void Report(const Ref<GameObject>& listener, std::string_view message) {
  if (GameObject* target = listener.get()) target->SendMessage(message);
}

}  // namespace

void LocationFetcher::Describe(TypeBuilder<LocationFetcher, MonoBehaviour>& type) {
  type.Name("LocationFetcher");
}

Coroutine LocationFetcher::FetchLocation(GameObject* listener) { return Fetch(Ref<GameObject>(listener)); }

void LocationFetcher::CancelFetch() { StopAllCoroutines(); }

Coroutine LocationFetcher::Fetch(Ref<GameObject> listener) {
  if (Application::isEditor()) {
    altitude = kEditorAltitude;
    latitude = kEditorLatitude;
    longitude = kEditorLongitude;
    Report(listener, kWithLocationMessage);
    co_return;
  }
  LocationServiceHold service;
  int countdown = waitSeconds;
  while (DeviceSettings::locationServiceStatus() == LocationServiceStatus::Initializing && countdown > 0) {
    co_await WaitForSeconds(1.0f);
    --countdown;
  }
  // A service that came up during the last wait is too late all the same.
  const bool located =
      countdown > 0 && DeviceSettings::locationServiceStatus() == LocationServiceStatus::Running;
  if (located) {
    const LocationInfo last = DeviceInput::lastLocation();
    altitude = last.altitude;
    latitude = last.latitude;
    longitude = last.longitude;
  }
  // Off before the report: the listener reads the statics, not the service, and its handler may
  // already start the next fetch.
  service.Release();
  Report(listener, located ? kWithLocationMessage : kWithoutLocationMessage);
}
