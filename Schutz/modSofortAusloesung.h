#pragma once
// A release that trips at once still needs the device's own breaking time, about 10 ms for a
// breaker. Where times are compared or drawn, such a release counts with this time: the
// selectivity comparison takes it for a downstream device that trips at once and adds it to every
// other time of a downstream circuit breaker (a delayed stage clears after its delay and this
// breaking time), an upstream stage
// delayed no longer than it trips together with the device below, and the breaker dialog draws an
// undelayed stage down to it. The disconnection check shows a time below it as "< 0.01s".
namespace kxpguard {

inline constexpr double kSofortAusschaltzeit = 0.01; // s

} // namespace kxpguard
