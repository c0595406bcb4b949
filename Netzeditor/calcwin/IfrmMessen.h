#pragma once
// The measuring view as the network editor uses it: one instance kept for the editor's lifetime,
// filled with a board's or load's voltages and currents per conductor (index 0 N, 1..3 L1..L3,
// real and imaginary parts) and shown modally.
#include <array>

class IfrmMessen {
public:
    using Werte = std::array<double, 4>;
    virtual ~IfrmMessen() = default;
    virtual bool Init(const Werte &adblUre, const Werte &adblUim, const Werte &adblIre, const Werte &adblIim) = 0;
    virtual void Zeigen() = 0;
};
