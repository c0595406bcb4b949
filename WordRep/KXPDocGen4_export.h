#pragma once
// Symbols of the word-processor report component are visible to the host.
#define KXPDOCGEN4_EXPORT __attribute__((visibility("default")))
