// Values that go round and back over time, for flashing tints and swaying decorations.
#pragma once

namespace tl {

// `t` wrapped into [0, length): 0 at t = 0, rising, back to 0 at every whole `length`. Negative
// `t` wraps the same way. A length of 0 or less gives 0.
float Repeat(float t, float length);
// Rises from 0 to `length` as t goes from 0 to `length`, falls back to 0 by 2 × `length`, and so
// on. A length of 0 or less gives 0.
float PingPong(float t, float length);

}  // namespace tl
