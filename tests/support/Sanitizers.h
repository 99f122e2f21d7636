#pragma once

// K274_UNDER_ASAN is 1 where AddressSanitizer instruments the build: GCC
// says so with a macro of its own, clang through __has_feature. Its shadow
// memory and quarantine would count in a program's measured peak.
#if defined(__SANITIZE_ADDRESS__)
#define K274_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define K274_UNDER_ASAN 1
#endif
#endif
#ifndef K274_UNDER_ASAN
#define K274_UNDER_ASAN 0
#endif
