#pragma once
// The time stamps of saved scores and trophies: 100-nanosecond intervals since
// 1 January 1601, 00:00 UTC, counted as a 64-bit integer and held as a double.
// Saved as a float, so a stored stamp keeps about seven digits (steps of 2^33
// units, some 859 s, for dates between 1829 and 2057).

class FileTime {
 public:
  // The current UTC time.
  static double Now();
};
