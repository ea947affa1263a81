// How many device pixels an output shows for how many surface units: 2 to 1
// at a whole scale of 2, 3 to 2 at 150 %, 5 to 4 at 125 %. Compositors speak
// of fractional scales in 120ths, so a scale is taken to the nearest 120th and
// kept as the smallest such pair: a block of `device` pixels, starting on a
// multiple of `device`, is exactly `logical` surface units.
#pragma once

namespace noctiva {

struct DeviceScale {
  int device = 1;
  int logical = 1;

  bool whole() const { return logical == 1; }
  // A length in device pixels as surface units; exact for multiples of `device`.
  int ToLogical(int devicePx) const { return devicePx / device * logical; }
  double ToDevice(double units) const { return units * device / logical; }
  bool operator==(const DeviceScale&) const = default;
};

// The scale of `n` 120ths (as wp_fractional_scale_v1 announces it); 1 when
// `n` is not positive.
DeviceScale ScaleFrom120ths(int n);

// The scale of an output whose `devicePx` pixels are `logicalPx` surface
// units (one side of its mode against its logical size), to the nearest
// 120th; 1 when either is not positive.
DeviceScale ScaleFromSizes(int devicePx, int logicalPx);

}  // namespace noctiva
