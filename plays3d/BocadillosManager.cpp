/*
 * Keeps a small queue of bubbles made on waking and reuses them for the whole play. Showing a line
 * takes the bubble at the front, places it, gives it a random text of the wanted type, restarts
 * its tweens and puts it back at the end. The type decides the colour, the outline and the
 * direction of the movement. Missing managers, children or templates only reduce what is shown.
 */
#include "plays3d/BocadillosManager.h"

#include "career/ItemsMNG.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// Numbering starts at 1, as in the text keys: "Bocadillo_Gol" with 6 gives "Bocadillo_Gol1" to
// "Bocadillo_Gol6".
std::vector<std::string> NumberedKeys(const std::string& stem, int count) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) keys.push_back(stem + std::to_string(i));
  return keys;
}

bool IsGoodNews(BocadillosManager::BocadilloType type) {
  return type == BocadillosManager::BocadilloType::Amigo || type == BocadillosManager::BocadilloType::Gol;
}

// Accepts null so that callers can pass the result of a child search directly.
void PlayAll(GameObject* effect) {
  if (!effect) return;
  for (platform::ParticleSystem* system : effect->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    system->Play();
  }
}

}  // namespace

// Each count is the highest number that can be picked for its type, so a new numbered text is
// never shown until its count here is raised.
BocadillosManager::BocadillosManager()
    : m_porteroKeys(NumberedKeys("Bocadillo_Portero", 2)),
      m_enemigoKeys(NumberedKeys("Bocadillo_Enemigo", 2)),
      m_amigoKeys(NumberedKeys("Bocadillo_Amigo", 12)),
      m_golKeys(NumberedKeys("Bocadillo_Gol", 6)),
      m_fueraKeys(NumberedKeys("Bocadillo_Fuera", 9)),
      m_fueraJuegoKeys(NumberedKeys("Bocadillo_FueraJuego", 1)) {
  m_textos.reserve(6);
}

void BocadillosManager::OnWake() {
  platform::Engine& engine = GetEngine();
  GameObject* managers = engine.Find("/Managers");
  m_itemsMng = managers ? managers->GetComponent<ItemsMNG>() : nullptr;
  if (!m_itemsMng) Debugger::LogWarning(DebugTags::AI, "BocadillosManager: no ItemsMNG on /Managers");
  m_parent = engine.Find("3DGame");
  if (!m_parent)
    Debugger::LogWarning(DebugTags::AI, "BocadillosManager: no 3DGame, bubbles at the scene root");
  m_bocadillos.clear();
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* bubble = platform::Resources::Current().Instantiate(kTemplate, m_parent.Get());
    // A failed load ends the filling. The pool may stay short or empty, which MostrarBocadillo
    // copes with.
    if (!bubble) break;
    m_bocadillos.emplace_back(bubble);
  }
  m_textos.clear();
  // The map holds copies of the lists, so a later change to a member list does not affect the
  // random pick.
  m_textos.emplace(BocadilloType::Portero, m_porteroKeys);
  m_textos.emplace(BocadilloType::Amigo, m_amigoKeys);
  m_textos.emplace(BocadilloType::Enemigo, m_enemigoKeys);
  m_textos.emplace(BocadilloType::Gol, m_golKeys);
  m_textos.emplace(BocadilloType::Fuera, m_fueraKeys);
  m_textos.emplace(BocadilloType::FueraJuego, m_fueraJuegoKeys);
}

std::string BocadillosManager::GetRandomKey(BocadilloType type) const {
  const auto found = m_textos.find(type);
  if (found == m_textos.end() || found->second.empty()) return {};
  const std::vector<std::string>& keys = found->second;
  // The upper bound must stay exclusive: twelve keys have indexes 0 to 11.
  return keys[static_cast<std::size_t>(platform::Random::IntExclusive(0, static_cast<int>(keys.size())))];
}

// The bubble returned is no longer in the queue. The caller must append it again, or the pool
// shrinks by one with every line shown.
GameObject* BocadillosManager::TakeBubble() {
  while (!m_bocadillos.empty()) {
    platform::Handle<GameObject> head = m_bocadillos.front();
    m_bocadillos.pop_front();
    if (GameObject* bubble = head.Get()) return bubble;
  }
  return nullptr;
}

void BocadillosManager::MostrarBocadillo(BocadilloType type, const Vector3& position) {
  GameObject* bubble = TakeBubble();
  if (!bubble) {
    // The template failed to load: the play goes on without bubbles.
    Debugger::LogWarning(DebugTags::AI, "BocadillosManager: no bubble to show");
    return;
  }
  const GameObject* parent = m_parent.Get();
  // The bubble is a child of the play's root, so the world position is converted to that root's
  // space. Without a root the two are the same.
  const Vector3 p = parent ? parent->GetTransform().InverseTransformPoint(position) : position;
  bubble->GetTransform().LocalPosition(p);

  const bool good = IsGoodNews(type);
  const std::string text = platform::Localization::Current().Get(GetRandomKey(type));
  if (GameObject* front = bubble->FindChild("TextMeshBueno", true)) {
    if (auto* mesh = front->GetComponent<platform::TextMesh>()) {
      mesh->Text(text);
      mesh->TextColor(good ? m_colorAcierto : m_colorFallo);
    }
  }
  if (GameObject* stroke = bubble->FindChild("Stroke", true)) {
    if (auto* mesh = stroke->GetComponent<platform::TextMesh>()) {
      mesh->Text(text);
      // The outline mesh gets the text even when it is switched off, so it never keeps an older
      // line.
      mesh->Enabled(!good);
    }
  }

  // Both directions cover the same stretch above the given point: with p.y at 2, good news goes
  // from 2 to 10 and bad news from 10 to 2.
  if (auto* rise = bubble->GetComponentInChildren<platform::TweenPosition>(true)) {
    const float low = p.y;
    const float high = p.y + c_TWEEN_LENGTH;
    rise->From({p.x, good ? low : high, p.z});
    rise->To({p.x, good ? high : low, p.z});
  }
  // A reused bubble may have finished its tweens already, so each one is rewound as well as
  // played.
  for (platform::Tween* tween : bubble->GetComponentsInChildren<platform::Tween>(true)) {
    tween->Play(true);
    tween->ResetToBeginning();
  }

  if (type == BocadilloType::Gol) PlayGoalParticles(*bubble);
  m_bocadillos.emplace_back(bubble);
}

void BocadillosManager::PlayGoalParticles(GameObject& bubble) const {
  const ItemsMNG* items = m_itemsMng.Get();
  // Without the items manager the goal falls back to the star particles.
  const bool halloween = items && items->BotasUsingSlot == kHalloweenBoots;
  PlayAll(bubble.FindChild(halloween ? "Particulas_Bat" : "ParticulasStar", true));
}
