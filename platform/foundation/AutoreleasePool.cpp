#include "foundation/AutoreleasePool.h"

namespace {

thread_local int scopes = 0;

}  // namespace

AutoreleasePool::AutoreleasePool() {
    ++scopes;
}

AutoreleasePool::~AutoreleasePool() {
    --scopes;
}

int AutoreleasePool::openScopes() {
    return scopes;
}
