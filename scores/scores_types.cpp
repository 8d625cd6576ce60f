/*
 * Hands both score classes to the engine's type registration, one after the other.
 */
#include "scores/scores_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "scores/location_fetcher.hpp"
#include "scores/network_hiscores.hpp"

void RegisterScoresTypes() {
  engine::RegisterType<LocationFetcher>();
  engine::RegisterType<NetworkHiscores>();
}
