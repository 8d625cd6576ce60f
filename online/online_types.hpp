#pragma once

// Registers the score service client and the location fetcher; safe to call twice.
void RegisterOnlineTypes();
