#include "fixdb/FixFile.h"

#include <string_view>

#include "feedback/Messages.h"

int16_t msgFixFileRead = 0;
int16_t msgFixFileWrite = 0;
int16_t msgNameUsed = 0;

void InitFixFiles() {
    static constexpr std::string_view kRead = "Error reading fix file";
    static constexpr std::string_view kWrite = "Error writing fix file";
    static constexpr std::string_view kNameUsed = "This fix name is already used";
    msgFixFileRead = AddMessage(kRead);
    msgFixFileWrite = AddMessage(kWrite);
    msgNameUsed = AddMessage(kNameUsed);
}
