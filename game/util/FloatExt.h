#pragma once

// Float comparison and rounding at a number of decimal places (negative counts round to tens,
// hundreds, ...). Worked in double precision, so huge values and large place counts never
// overflow an integer.
class FloatExt {
public:
    // trunc(f1 * 10^round + 0.5) == trunc(f2 * 10^round + 0.5).
    static bool FloatCompare(float f1, float f2, int round);
    static bool EqualWith(float f1, float f2) { return FloatCompare(f1, f2, 6); }
    // trunc(f * 10^round + 0.5) / 10^round.
    static float Round(float f, int round);

private:
    static double Scale(int round);
};
