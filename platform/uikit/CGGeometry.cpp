#include "uikit/CGGeometry.h"

#include <sstream>

std::string describeRect(const CGRect& rect) {
    std::ostringstream text;
    text << rect.origin.x << ',' << rect.origin.y << ',' << rect.size.width << ',' << rect.size.height;
    return text.str();
}
