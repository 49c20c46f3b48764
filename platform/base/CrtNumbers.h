#pragma once
// Numbers read and written as the C run time does (atoi, atof, sscanf "%lf",
// "%.Nf"), always with a "." and whatever the process locale says.
//
// - CrtAtoi / CrtAtof: leading white space, an optional sign, then as much of
//   a number as there is ("12abc" is 12, "-.5" is -0.5); 0 when there is none.
//   An integer beyond the int range saturates.
// - CrtScanDouble: like sscanf(text, "%lf", &v): 1 and the number when the
//   text (after white space) starts with one, else 0 and nothing stored.
// - CrtFixed: "%.*f". The decimal is the correctly rounded value of the
//   binary number, an exact half to even, as glibc prints it: 0.125 with two
//   decimals is "0.12", 0.375 is "0.38" (some older run times gave "0.13").

#include <string>

int CrtAtoi(const char* text);
double CrtAtof(const char* text);
int CrtScanDouble(const char* text, double* value);
std::string CrtFixed(double value, int decimals);
