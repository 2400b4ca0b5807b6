#pragma once

// pellora3 waves LEVEL: the level's whole wave table as one JSON array, wave 1 first.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/Command.h"
#include "enemies/Wave.h"

namespace pellora {

// One wave with its members in the order tools rely on.
nlohmann::ordered_json WaveToJson(const Wave& wave);
// Every wave of a level; throws LevelNumberError for a level without tables.
nlohmann::ordered_json WavesTableJson(int32_t level);

int RunWavesCommand(CommandArgs args, CommandIo& io);

}  // namespace pellora
