#include "platform/backend.h"

namespace plat::detail {
std::unique_ptr<Backend> makeGLBackend() { return nullptr; }
}
