// Sine, cosine and arc tangent that give the same bits on every build of the game. The C
// libraries differ in the last bit (glibc on the desktop, musl in the browser build), and one
// differing bit in a rocking plank's angle sends a replay down another path a few seconds on.
// These use only +, -, *, / and sqrt, which IEEE 754 rounds the same everywhere.
//
// Box2D calls sinf, cosf, sincosf and atan2f from inside its own library, so the engine also
// provides those C functions (PortableLibm.cpp): the program's definitions take the place of
// the C library's, for Box2D and for the game alike.
#pragma once

namespace brasvel {

double PortableSin(double x);
double PortableCos(double x);
// Both at once, as Box2D asks for them.
void PortableSinCos(double x, double& sine, double& cosine);
double PortableAtan2(double y, double x);

}  // namespace brasvel
