#pragma once
// Symbols of the word-processor package library are visible to every deliverable that links it.
#define KXPDOCX_EXPORT __attribute__((visibility("default")))
