// Saves one model over and over into the path given, printing a line after each save, until it
// is killed. The kill test uses it to interrupt saves at arbitrary points.
#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"

#include <kx3d/kx3d.h>

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2 || Kxi_Initialize() != 0)
        return 2;
    // Enough parts that one save takes a while.
    for (int i = 0; i < 400; ++i) {
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        for (int s = 0; s < 4; ++s) {
            const int32_t shape = Kxi_CreateShape(model, 1 + s);
            const KxVec3 pos{float(i * 10), float(s), 0}, rot{0, 0, 0}, size{100, 100, 100};
            Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
            Kxi_FixShape(model, shape);
        }
    }
    using namespace tessaline;
    for (int round = 0;; ++round) {
        Channel().m_FilePath = QString::fromLocal8Bit(argv[1]);
        Channel().m_FileComment = round % 2 ? QStringLiteral("B") : QStringLiteral("A");
        Channel().m_PartsIndex = 0;
        Channel().m_FileSaveIndex = 6;
        Channel().m_HistryWrite = false;
        CommandForm::FileSave3D();
        if (!Channel().m_CmdResult)
            return 1;
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}
