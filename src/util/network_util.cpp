/*
 * Counts every reachability except NotReachable as a connection, and sends no request itself.
 */
#include "util/network_util.h"

#include "platform/application.h"

namespace tl {

bool NetworkUtil::HasNetworkConnection(const Application& application) {
  return application.internetReachability() != NetworkReachability::NotReachable;
}

}  // namespace tl
