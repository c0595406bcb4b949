#pragma once
// Symbol visibility of the error component's libraries.
#define KXPFAULT4_EXPORT __attribute__((visibility("default")))
