/*
 * Registers with the engine the two components that online score requests use.
 */
#include "online/online_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "online/location_fetcher.hpp"
#include "online/network_hiscores.hpp"

void RegisterOnlineTypes() {
  engine::RegisterType<LocationFetcher>();
  engine::RegisterType<NetworkHiscores>();
}
