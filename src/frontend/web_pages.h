// The web pages the main menu opens: the game's page in the store, the maker's page with its other
// games, and the privacy policy. They are the project's own pages; a build for a real store swaps
// in that store's addresses here. Only http and https addresses are ever opened.
#pragma once

#include <string>

namespace tl {

struct WebPages {
  std::string storePage = "https://touchline.example.org/";
  std::string makerPage = "https://touchline.example.org/games";
  std::string privacyPage = "https://touchline.example.org/privacy";
};

}  // namespace tl
