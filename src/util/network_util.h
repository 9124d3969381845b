// Whether the device can reach the internet at all, by any kind of network.
#pragma once

namespace tl {

class Application;

namespace NetworkUtil {

bool HasNetworkConnection(const Application& application);

}  // namespace NetworkUtil

}  // namespace tl
