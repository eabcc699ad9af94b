#pragma once
// Which of the 19 A/D readings each read-out of the A/D window shows: the supply,
// temperature, level, squelch and S-meter inputs and the nine D/A outputs, each in
// decimal, hexadecimal and volts (the labels of one reading share its index).
class indAdReadings {
 public:
  // The reading (0-18) behind a CL_WinAD_ or CL_WinDA_ label; -1 for another label.
  static int IndexOf(int label);
};
