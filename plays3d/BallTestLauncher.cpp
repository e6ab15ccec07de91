/*
 * Hooks the ball's launch and rebound notifications on waking. A launch starts the watch and
 * clears what the last play left behind; the frame update then waits for the ball to leave play
 * and turns its flags into one word on the label. The rebound has to be remembered here, because
 * it arrives as a notification.
 */
#include "plays3d/BallTestLauncher.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "plays3d/BallShooter.h"

void BallTestLauncher::OnWake() {
  if (auto* button = GetComponent<platform::UIButton>()) button->AddAction(*this, [this] { Shoot(); });
  if (platform::GameObject* ball = GetEngine().FindWithTag(BallShooter::kTag)) {
    ball_ = ball->GetComponent<BallShooter>();
    if (BallShooter* shooter = ball_.Get()) {
      // Every launch is watched, the button's and the swipe's alike.
      shooter->lUpdateIADelegate.Subscribe(*this, [this] { Watch(); });
      shooter->ReboteDelegate.Subscribe(*this, [this] { rebounded_ = true; });
    }
  }
  if (!ball_) platform::LogError("BallTestLauncher: no ball tagged Pelota in the scene");
}

void BallTestLauncher::Shoot() {
  BallShooter* shooter = ball_.Get();
  if (!shooter) return;
  // The reset comes first because the launch starts from the position read afterwards.
  shooter->ResetAllBall();
  shooter->LaunchBall(shooter->GetTransform().Position(), target, nullptr);
}

void BallTestLauncher::Watch() {
  watching_ = true;
  rebounded_ = false;
  if (platform::UILabel* label = resultLabel.Get()) label->Text("...");
}

void BallTestLauncher::OnUpdate() {
  const BallShooter* shooter = ball_.Get();
  if (!watching_ || !shooter || shooter->bEnJuego) return;
  watching_ = false;
  // The order is the priority: a ball that touches the post and then goes in reads "GOL", and
  // "POSTE" is left for a rebound that led to nothing else. "PARADO" means no flag was set.
  const char* result = shooter->bGol     ? "GOL"
                       : shooter->bFuera ? "FUERA"
                       : shooter->bDiana ? "DIANA"
                       : rebounded_      ? "POSTE"
                                         : "PARADO";
  if (platform::UILabel* label = resultLabel.Get()) label->Text(result);
}

void BallTestLauncher::Describe(platform::ComponentType<BallTestLauncher>& type) {
  type.Field("target", &BallTestLauncher::target).Field("resultLabel", &BallTestLauncher::resultLabel);
}
