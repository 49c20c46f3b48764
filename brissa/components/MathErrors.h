#pragma once
// Floating-point errors of the arithmetic routines: division by zero, an
// invalid operation (such as the logarithm of a negative number or 0/0) and
// overflow. The evaluator raises them where plain IEEE arithmetic would
// quietly give an infinity or a NaN.

#include "platform/base/Errors.h"

namespace brissa {

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace brissa
