#pragma once
// Audio clips as described fields: scene data and scripts name a clip by its SoundBank name or by
// its spoken line's id; a list of clips is a list of names. An unknown name reads as no clip.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceBank.h"
#include "platform/scene/Describe.h"

#include <memory>

namespace platform {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value Get(const std::shared_ptr<const AudioClip>& v) { return Value(v ? v->Name() : std::string()); }
    static bool Set(std::shared_ptr<const AudioClip>& f, const Value& v) {
        if (v.isNull()) {
            f.reset();
            return true;
        }
        auto s = v.AsString();
        if (!s) return false;
        if (s->empty()) {
            f = nullptr;
        } else {
            f = SoundBank::Find(*s);
            if (!f) f = VoiceBank::Clip(*s); // a spoken line
        }
        return true;
    }
};

}  // namespace platform
