/*
 * Supplies the DEFINE_CLASS counterpart of DECLARE_CLASS for each exception type.
 */
#include "platform/core/Exceptions.h"

DEFINE_CLASS(Exception)
DEFINE_CLASS(EResNotFound)
DEFINE_CLASS(EReadError)
DEFINE_CLASS(EInvalidOperation)
