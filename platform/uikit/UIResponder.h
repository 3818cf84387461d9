#pragma once

// Base of objects that take part in the responder chain; the application
// delegate derives from it and overrides none of it.

#include "foundation/NSObject.h"

class UIResponder : public NSObject {};
