// The names the simulator finds Kestrune's gauges by. A panel configuration's
// gauge line names one as MODULE!GAUGE, the module being the file's name
// without .gau; the gauge part is case-exact.
#pragma once

inline constexpr char GaugeModuleName[] = "Kestrune";
inline constexpr char LampGaugeName[] = "Kestrune";
inline constexpr char TunerGaugeName[] = "Pallomer";
