/*
 * Prints the waves of one level as indented JSON. The command checks its arguments, builds the
 * table through WavesBuilder and writes it in one piece, so a level that is refused leaves nothing
 * on the output.
 */
#include "app/WavesCommand.h"

#include <ostream>

#include "app/ArgParse.h"
#include "enemies/WavesBuilder.h"
#include "vocabulary/Constants.h"

namespace pellora {

nlohmann::ordered_json WaveToJson(const Wave& wave) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // An ordered_json object keeps its members in the order they are assigned, so moving these
    // lines changes the printed text.
    json["number"] = wave.number;
    json["type"] = static_cast<int32_t>(wave.type);
    json["enemiesCount"] = wave.enemiesCount;
    json["defaultEnemiesCount"] = wave.defaultEnemiesCount;
    json["enemyHealth"] = wave.enemyHealth;
    json["enemyPrice"] = wave.enemyPrice;
    json["enemyDamage"] = wave.enemyDamage;
    return json;
}

nlohmann::ordered_json WavesTableJson(int32_t level) {
    WavesBuilder builder(level);
    nlohmann::ordered_json waves = nlohmann::ordered_json::array();
    // Wave numbers start at 1 and the count itself is included: three waves give 1, 2 and 3.
    for (int32_t number = 1; number <= builder.GetWavesCount(); ++number) {
        waves.push_back(WaveToJson(builder.CreateWave(number)));
    }
    return waves;
}

int RunWavesCommand(CommandArgs args, CommandIo& io) {
    if (args.empty()) throw UsageError("missing LEVEL: " + Constants::LevelRangesText());
    if (LooksLikeOption(args[0])) throw UsageError("unknown option '" + Printable(args[0]) + "'");
    if (args.size() > 1) throw UsageError("unexpected argument '" + Printable(args[1]) + "'");
    const int32_t level = ParseLevelArgument(args[0]);
    io.out << WavesTableJson(level).dump(2) << '\n';
    return ExitCode::Ok;
}

}  // namespace pellora
