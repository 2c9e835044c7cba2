/*
 * Default key handlers that throw, so an item must override whichever it receives.
 */
#include "options/Option.h"

#include <stdexcept>

bool Option::press() { throw std::logic_error("stub!"); }
bool Option::left() { throw std::logic_error("stub!"); }
bool Option::right() { throw std::logic_error("stub!"); }
