#pragma once

namespace analysis {

// Which side of an even chance a number falls on. The first side is red,
// even or manque; the second black, odd or passe. Only zero falls on neither
// side, and only for red/black.
enum class Side { Neither, First, Second };

Side redBlackSide(int n);
Side evenOddSide(int n);
Side manquePasseSide(int n);

} // namespace analysis
