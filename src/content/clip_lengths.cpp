#include "content/clip_lengths.h"

#include <cstring>

namespace tl {

namespace {
// The goal kick's run-up: the keeper starts 3 units behind the ball and runs at 2.2 units/s until
// the clip is half way, so a 2.7 s clip brings his foot to the ball (1.35 s × 2.2 ≈ 3 units) just
// as the kick comes.
constexpr float kSetPieceKick = 2.7f;  // seconds

const std::vector<ClipLength> kClips = {
    // Outfield players of both teams.
    {"reposo", 1.6f, WrapMode::Loop, FigureKind::Outfield},
    {"corriendo", 0.7f, WrapMode::Loop, FigureKind::Outfield},
    {"pase", 0.6f, WrapMode::Once, FigureKind::Outfield},
    {"tiro", 0.8f, WrapMode::Once, FigureKind::Outfield},
    {"entrada", 0.9f, WrapMode::Once, FigureKind::Outfield},
    {"saque_esquina", kSetPieceKick, WrapMode::Once, FigureKind::Outfield},
    {"saque_banda", 1.2f, WrapMode::Once, FigureKind::Outfield},
    // The computer's defenders.
    {"pasos_atras", 0.8f, WrapMode::Loop, FigureKind::Defender},
    // Goalkeepers ("reposo", "corriendo" and "saque_esquina" too, from the outfield rows).
    {"portero_despeje_lateral_izquierdo_raso", 1.1f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_despeje_lateral_izquierdo_alto", 1.2f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_despeje_lateral_derecho_raso", 1.1f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_despeje_lateral_derecho_alto", 1.2f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_parada_frontal_rasa", 1.0f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_levanta_balon", 1.2f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_guardia_izquierda", 0.6f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_guardia_derecha", 0.6f, WrapMode::Once, FigureKind::Goalkeeper},
    {"portero_guardia_reposo", 1.4f, WrapMode::Loop, FigureKind::Goalkeeper},
    // The goal celebration: a run with the arms up, then two poses queued after it; together they
    // fill the 2.5 s the celebration camera is on.
    {"Anim_Soccer_happy_run_and_hand_move", 1.4f, WrapMode::Once, FigureKind::Celebration},
    {"Anim_Soccer_happy_after_running", 0.6f, WrapMode::Once, FigureKind::Celebration},
    {"Anim_Soccer_happy_after_running_02", 0.8f, WrapMode::Once, FigureKind::Celebration},
    // Supporters: each clip ends, and the next one is drawn at random.
    {"idle", 2.0f, WrapMode::Once, FigureKind::Crowd},
    {"applause", 1.6f, WrapMode::Once, FigureKind::Crowd},
    {"applause2", 1.8f, WrapMode::Once, FigureKind::Crowd},
    {"celebration", 2.2f, WrapMode::Once, FigureKind::Crowd},
    {"celebration2", 2.0f, WrapMode::Once, FigureKind::Crowd},
    {"celebration3", 2.4f, WrapMode::Once, FigureKind::Crowd},
};

bool Needs(FigureKind figure, const ClipLength& clip) {
  switch (figure) {
    case FigureKind::Outfield:
      return clip.kind == FigureKind::Outfield;
    case FigureKind::Defender:
      return clip.kind == FigureKind::Outfield || clip.kind == FigureKind::Defender;
    case FigureKind::Goalkeeper:
      return clip.kind == FigureKind::Goalkeeper || std::strcmp(clip.name, "reposo") == 0 ||
             std::strcmp(clip.name, "corriendo") == 0 || std::strcmp(clip.name, "saque_esquina") == 0;
    case FigureKind::Celebration:
      return clip.kind == FigureKind::Celebration;
    case FigureKind::Crowd:
      return clip.kind == FigureKind::Crowd;
  }
  return false;
}
}  // namespace

const std::vector<ClipLength>& ClipLengths() {
  return kClips;
}

float ClipSeconds(const char* name) {
  for (const ClipLength& clip : kClips)
    if (std::strcmp(clip.name, name) == 0) return clip.seconds;
  return 0.0f;
}

void AddClips(Animation& animation, FigureKind kind) {
  for (const ClipLength& clip : kClips)
    if (Needs(kind, clip)) animation.AddClip(clip.name, clip.seconds, clip.wrap);
}

}  // namespace tl
