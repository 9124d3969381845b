// Web requests on a worker thread, answered on the main thread between frames. (Being built out.)
#pragma once

namespace tl {

class WebService {
 public:
  // Frame phase: hands finished answers to their waiting requests.
  void DeliverAnswers() {}
};

}  // namespace tl
