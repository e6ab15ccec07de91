/*
 * Turns a name into the text of a label and copies that text to a texture. OnWake finds the
 * texture, then RenderName runs as a routine over several frames: it waits, looks up the label,
 * writes what TextoDe returns, and passes the text on a frame later.
 */
#include "foundation/NameRT_Generator.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/Utf8.h"

std::string NameRT_Generator::TextoDe(const std::string& name) const {
  std::u32string chars = platform::utf8::Decode(name);
  // With a limit of 11, a name of 11 characters stays whole and one of 12 is cut to 10. A limit of
  // 0 or less turns the cut off.
  if (MAX_LENGTH_NAME > 0 && chars.size() > static_cast<std::size_t>(MAX_LENGTH_NAME)) {
    chars.resize(static_cast<std::size_t>(MAX_LENGTH_NAME - 1));
  }
  const std::string cut = platform::utf8::Encode(chars);
  return UpperCase ? platform::utf8::ToUpper(cut) : cut;
}

void NameRT_Generator::OnWake() {
  if (!targetTextureName_.empty())
    TargetTexture = platform::Resources::Current().GetTexture(targetTextureName_);
}

platform::Routine NameRT_Generator::RenderName() {
  co_await platform::WaitForSeconds{0.1f};
  Label = GetGameObject().GetComponentInChildren<platform::UILabel>(true);
  if (!Label) {
    platform::LogError("NameRT_Generator '" + GetGameObject().Name() + "': no label to render the name with");
    co_return;
  }
  Label->Text(TextoDe(Name));
  co_await platform::NextFrame{};
  // Label is tested again because it may have gone during the frame's wait.
  if (TargetTexture && Label) TargetTexture->text = Label->Text();
}

void NameRT_Generator::Describe(platform::ComponentType<NameRT_Generator>& type) {
  type.Field("UpperCase", &NameRT_Generator::UpperCase)
      .Field("Name", &NameRT_Generator::Name)
      .Field("MAX_LENGTH_NAME", &NameRT_Generator::MAX_LENGTH_NAME)
      .Field("TargetTexture", &NameRT_Generator::targetTextureName_);
}
