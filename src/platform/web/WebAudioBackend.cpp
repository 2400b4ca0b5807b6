/*
 * Forwards each sound call unchanged to the page through WebPage and keeps no state, so a voice is
 * known only by the id its caller chose.
 */
#include "platform/web/WebAudioBackend.h"

#include "platform/web/WebPage.h"

namespace pellora {

void WebAudioBackend::PlayOneShot(const std::string& clip, float volume) {
    WebPage::PlayOneShot(clip, volume);
}

void WebAudioBackend::StartVoice(int id, const std::string& clip, float volume, bool loop) {
    WebPage::StartVoice(id, clip, volume, loop);
}

void WebAudioBackend::SetVoiceVolume(int id, float volume) { WebPage::SetVoiceVolume(id, volume); }

void WebAudioBackend::StopVoice(int id) { WebPage::StopVoice(id); }

}  // namespace pellora
