// The advertising service the game asks for banners and interstitials. (Being built out.)
#pragma once

namespace tl {

class AdService {};

}  // namespace tl
