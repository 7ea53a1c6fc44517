#pragma once
// Where the printer settings live in the settings store: one key of the
// current user with the values DeviceName (the chosen printer), UseDefault
// (1: the system's default printer) and OutputDirection (0 face up, 1 face
// down). The printer dialog writes them; the print commands read them.

namespace printer_settings {

inline constexpr char kKey[] = "\\Software\\Vantrell\\Ver36\\Printer";
inline constexpr char kDeviceName[] = "DeviceName";
inline constexpr char kUseDefault[] = "UseDefault";
inline constexpr char kOutputDirection[] = "OutputDirection";

}  // namespace printer_settings
