/*
 * Moves notices from the store into one wrapped string, lines_, which is the box's whole state:
 * the box counts as shown exactly while that string is not empty. Start and Update take what is
 * waiting, a touch empties the string, and each of these changes is followed by Show, which copies
 * the state to the image and the label.
 */
#include "frontend/notice_box.h"

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"

namespace tl {

namespace {
// The piece after the last break is added too, so "a\n" gives "a" and "", and an empty text gives
// one empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

std::string WrapText(const std::string& text, size_t length) {
  std::string out;
  for (const std::string& paragraph : Lines(text)) {
    if (!out.empty()) out += '\n';
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
      const size_t space = paragraph.find(' ', at);
      const std::string word =
          paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
      at = space == std::string::npos ? paragraph.size() : space + 1;
      if (word.empty()) continue;
      // The 1 is the joining space. With length 10, "save failed now" breaks after "save" (4 + 1 +
      // 6 = 11), while "failed now" fits (6 + 1 + 3 = 10).
      if (!line.empty() && line.size() + 1 + word.size() > length) {
        out += line + '\n';
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    out += line;
  }
  return out;
}

// Show runs even when nothing was taken, since an empty box has to switch its image and label off.
void NoticeBox::Start() {
  TakeNotices();
  Show();
}

void NoticeBox::Update() {
  if (engine().store().HasNotice()) {
    TakeNotices();
    Show();
  }
}

void NoticeBox::OnPointerUpAsButton(const PointerEventData&) {
  lines_.clear();
  Show();
}

std::string NoticeBox::text() const {
  return shown() ? lines_ + "\n" + kCloseHint : std::string();
}

void NoticeBox::TakeNotices() {
  const std::string plain = engine().store().TakePlainNotice();
  if (plain.empty()) return;
  // Old lines are joined with the new and split again so that the limit counts both: two old and
  // two new make four, and the oldest is dropped.
  std::vector<std::string> all =
      Lines(lines_.empty() ? WrapText(plain, kLineLength) : lines_ + "\n" + WrapText(plain, kLineLength));
  // The newest lines stay when there are more than the panel holds.
  if (all.size() > kMaxLines) all.erase(all.begin(), all.end() - static_cast<long>(kMaxLines));
  lines_.clear();
  for (const std::string& line : all) lines_ += (lines_.empty() ? "" : "\n") + line;
}

// Disables the components and leaves the object itself active.
void NoticeBox::Show() {
  const bool visible = shown();
  if (ScreenImage* panel = gameObject().GetComponent<ScreenImage>()) panel->enabled = visible;
  if (GameObject* text = label.get())
    if (ScreenText* words = text->GetComponent<ScreenText>()) {
      words->enabled = visible;
      words->text = this->text();
    }
}

}  // namespace tl
