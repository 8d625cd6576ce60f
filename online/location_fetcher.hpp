#pragma once
// Finds the device's location once, within waitSeconds one-second polls of the location service, and
// tells a listener object the outcome by one message sent by name: kWithLocationMessage once latitude,
// longitude and altitude hold the location, kWithoutLocationMessage otherwise (the service failed, was
// still starting up after the last poll, or is not running). The statics keep the last location found
// across fetches and scenes; only a fetch that reports a location writes them.
//
// A location counts only when the service is running at the moment it is read, after this fetch
// started it: a stopped service still holds its old position, which is no longer the device's.
// Every fetch stops the location service when it ends, whichever way: before it reports, and also
// when it is cancelled, its component is destroyed or its object deactivated while it waits (then it
// reports nothing). All fetches share the one service, so a fetch that ends stops it for one
// that still waits, which then reports without a location.

#include <string_view>

#include "engine/scene/coroutine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"

class LocationFetcher : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<LocationFetcher, engine::MonoBehaviour>& type);

  // The names of the listener's two operations that take the report.
  static constexpr std::string_view kWithLocationMessage = "SendWithLocation";
  static constexpr std::string_view kWithoutLocationMessage = "SendWithoutLocation";

  // The fetch, not yet run: start it with this component's StartCoroutine. The listener is held by
  // reference, so one destroyed meanwhile gets no report. When the service is available at once, the
  // whole fetch, report included, runs inside StartCoroutine.
  engine::Coroutine FetchLocation(engine::GameObject* listener);
  // Ends every fetch running on this component at once, without a report, and stops the location
  // service they started. Nothing happens when no fetch runs.
  void CancelFetch();

  static inline int waitSeconds = 20;
  static inline float latitude = 0.0f;
  static inline float longitude = 0.0f;
  static inline float altitude = 0.0f;

 private:
  // It reads no instance state. Not static all the same: clang 14 fails to build a static or free
  // coroutine under the undefined-behaviour sanitizer together with the fuzzers' coverage.
  engine::Coroutine Fetch(engine::Ref<engine::GameObject> listener);
};
