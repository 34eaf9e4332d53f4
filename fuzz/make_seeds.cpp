// Writes the seeds of the binary formats into fuzz/corpus/<target>/, each made by the suite's own
// writers, when a format changes:
//   cmake --build build-fuzz --target fuzz_make_seeds
//   build-fuzz/fuzz/bin/fuzz_make_seeds fuzz/corpus
// The text formats' seeds are written by hand and kept as they are.
#include "support.h"

#include "../platform/unlha32/tests/lha_writer.h"
#include "../stairkit/tests/record_bytes.h"
#include "../tessaline/tests/channel/HouseScript.h"
#include "../texhandle/tests/ktb_fixtures.h"
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "wire.h"

#include <classlib/archive.h>
#include <dxf/arc.h>
#include <dxf/circle.h>
#include <dxf/dxf_file.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/output_file.h>
#include <dxf/polyline.h>
#include <dxf/text.h>
#include <kx3d/kx3d.h>
#include <polyplug/polygon.h>
#include <relaybus/relaybus.h>
#include <scriptobj/scriptobj.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tltest/sandbox.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

// Root of the corpus, set once in main before the first seed is written; Put reads it for every
// path, so no seed function may run before that.
std::string g_out;

// Stores one seed as g_out/target/name, creating the target's folder when it is missing. Names
// must be unique within a target, since two seeds with the same name would land on the same path.
// A failed write ends the whole run with status 1, and the seeds already written stay behind.
void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::string dir = g_out + "/" + target;
    std::filesystem::create_directories(dir);
    if (!platform::WriteFileAtomic(dir + "/" + name, bytes)) {
        std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name.c_str());
        std::exit(1);
    }
    std::printf("%s/%s: %zu bytes\n", target.c_str(), name.c_str(), bytes.size());
}

// Brings back a file that the engine could only save to a path. An unreadable file ends the run,
// so that an empty seed is never stored in its place.
std::string Slurp(const std::string& path) {
    std::string bytes;
    if (!platform::ReadFile(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return bytes;
}

// Path for a scratch file in the test sandbox. The engine saves there first, and only what Put
// copies afterwards reaches the corpus.
std::string Sandboxed(const char* name) {
    return tltest::SandboxDir() + "/" + name;
}

// A 2 x 2 bitmap of 24 bits, 70 bytes: the picture in front of model and colour files.
std::string TinyBmp() {
    // 70 bytes are the 14-byte file header, the 40-byte info header and two rows of 8: two pixels
    // of 3 bytes make 6, padded to a multiple of 4. Starting from zeros leaves the pixels black
    // and the header fields not set below at 0.
    std::string b(70, '\0');
    // Writes the low n bytes of v at offset at, lowest byte first, as the bitmap headers need
    // whatever the host's byte order: put(2, 70, 4) gives 46 00 00 00 in hex.
    auto put = [&](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 70, 4);
    // The pixels start at 54, right behind the two headers (14 + 40); the 16 bytes of pixels
    // stored at offset 34 bring the total back to 70. A change to the picture's size must keep
    // these numbers in step.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, 16, 4);
    return b;
}

// Drives the engine through its C interface to save a model, a raytrace scene, a light set and a
// colour file, and copies each into the corpus. All of it has to happen between Kxi_Initialize and
// Kxi_Terminate. A failing save leaves the program at once, without the terminate call.
void EngineSeeds() {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    const std::string model = Sandboxed("seed.k3d");
    // The picture is put into the file first, and the save below is told its length, 70. That
    // number must stay equal to the size of TinyBmp.
    platform::WriteFileAtomic(model, TinyBmp());
    int32_t p = Kxi_CreateChildParts(0);
    int32_t m = Kxi_CreateModel();
    Kxi_AddModel(p, m);
    Kxi_CreateShape(m, KX_SHAPE_BOX);
    Kxi_CreateShape(m, KX_SHAPE_EXTRUSION);
    // The lengths 3 and 4 count the characters alone, without the terminating zero of the
    // literals.
    Kxi_SetPartsExtendBlockDataEx(p, 321, "abc", 3);
    Kxi_SetExtendBlockDataEx(0, 322, "defg", 4);
    Kxi_CreateTexture(Sandboxed("wood.bmp").c_str());
    Kxi_CreateView(1);
    if (Kxi_SaveFile(0, model.c_str(), "seed", 70, 3) != 0)
        std::exit(1);
    Put("kx3d_model", "small.k3d", Slurp(model));
    // The same bytes serve two targets, so a change to the model above alters the seeds of both.
    Put("kx3d_header", "small.k3d", Slurp(model));

    const std::string scene = Sandboxed("seed.qwb");
    if (Kxi_RaytraceFileOut(p, scene.c_str(), 64, 48) != 0)
        std::exit(1);
    Put("kx3d_model", "render.qwb", Slurp(scene));

    const std::string lights = Sandboxed("seed.klt");
    // Created only after the model has been saved, so small.k3d does not contain this light.
    Kxi_CreateLight();
    if (Kxi_SaveLightFile(lights.c_str(), -1, 1) != 0)
        std::exit(1);
    Put("kx3d_lightset", "two.klt", Slurp(lights));

    const std::string colour = Sandboxed("seed.qwc");
    // As with the model, the picture goes in first and its 70 bytes are announced to the save; the
    // colour itself is all zeros.
    platform::WriteFileAtomic(colour, TinyBmp());
    KxColorInfo c{};
    if (Kxi_SaveColorFile(colour.c_str(), 70, &c, "name") != 0)
        std::exit(1);
    Put("kx3d_colour", "plain.qwc", Slurp(colour));
    Kxi_Terminate();
    Put("kx3d_bmpsize", "tiny.bmp", TinyBmp());
}

// Builds one small scene and writes it as text or binary. The flag goes only to the stream, so
// both seeds describe the same content. The tree is filled from the leaves up: shapes before their
// frame, the child before the root, the root before the scene, so nothing relies on a later change
// being seen by an object already added.
std::string Script(bool binary) {
    using namespace scriptobj;
    QWScene scene;
    QWFrame root, child;
    root.SetName("root");
    QWMesh mesh;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i gives x and bit 1 gives y, while z is i itself: the corners are (0,0,0),
        // (1,0,1), (0,1,2) and (1,1,3).
        mesh.AddVertex(static_cast<float>(i & 1), static_cast<float>(i >> 1),
                       static_cast<float>(i));
        mesh.AddTexCoord(static_cast<float>(i), 0.5f);
    }
    mesh.SetTextureIndex(0);
    // Two triangles over the four corners, 0-1-2 and 1-3-2, which share the edge between 1 and 2.
    // The indices must stay below the four vertices added above.
    const std::uint16_t f[3] = {0, 1, 2}, g[3] = {1, 3, 2};
    mesh.AddNormal(0, 0, 1);
    mesh.AddPolygon(3, f, f);
    mesh.AddPolygon(3, g, g);
    root.AddShape(mesh);
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    pull.AddVertex(1, 0, 0);
    pull.AddVertex(1, 1, 1);
    pull.SetTextureIndex(0);
    pull.mappingKind = 'C';
    child.AddShape(pull);
    child.SetBlock(300, "blk");
    QWActionUnit motion;
    QWActionParam key;
    motion.AddParam(key);
    motion.AddParam(key);
    motion.SetText(11, "s.wav");
    // The action is passed by address; motion is a local of this function and so outlives the
    // scene.Write call below.
    child.SetAction(&motion);
    root.AddChild(child);
    scene.SetRootFrame(root);
    QWMaterial colour;
    scene.AddColor(colour);
    QWTexture t;
    t.imageFile.SetText("t.bmp");
    scene.AddTexture(t);
    QWLight l;
    scene.AddLight(l);
    QWViewpoint v;
    scene.AddViewpoint(v);
    QWBackground b;
    b.imageFile.SetText("b.bmp");
    scene.AddBackground(b);
    QWWalkPath w;
    w.keys.resize(2);
    scene.AddWalkPath(w);
    QWSensorUnit sensor;
    scene.AddSensor(sensor);
    QWMemoryStream out(binary);
    scene.Write(out);
    return out.bytes();
}

// Makes one file from a vocabulary block and one from a block of named attributes, and stores each
// for both targets that take texture files.
void TextureSeeds() {
    ktb::VocabularyValues v;
    // The literals are converted to the system code page first, because the block stores its texts
    // as code page bytes and not as Unicode.
    v.textsCp932[ktb::kTextComment] = acp::Encode("コメント文");
    v.textsCp932[ktb::kTextStyle] = acp::Encode("ナチュラル");
    v.price = 3000;
    v.photos.push_back({"BM photo bytes", std::string("p1.bmp")});
    const std::string tagged = ktbtest::TextureFile(ktb::BuildVocabularyBlock(v, 2));
    Put("texture_file", "tagged.ktb", tagged);
    Put("hostkit_texture", "tagged.ktb", tagged);
    ktb::BlockWriter numbers;
    numbers.AddInt(ktb::kClassAttribute, "価格", 1200);
    numbers.AddString(ktb::kClassAttribute, "名称", acp::Encode("カーテン生地"));
    const std::string numbered = ktbtest::TextureFile(numbers.Build(1));
    Put("texture_file", "numbers.ktb", numbered);
    Put("hostkit_texture", "numbers.ktb", numbered);
}

// Creates an entity, hands its ownership to the list and returns a typed pointer for filling it
// in. The cast relies on Add returning the object it was given. Callers must not delete the
// pointer or use it after the list has gone.
template <typename T> T* AddTo(dxf::CDxfPrimitiveArray& list) {
    return static_cast<T*>(list.Add(std::make_unique<T>()));
}

// Builds one drawing and writes it in two formats, so the DXF and JWC seeds start from the same
// entities.
void LineDrawingSeeds() {
    using namespace dxf;
    CDxfFile doc;
    doc.GetBlocks().push_back(std::make_unique<CDxfBlock>());
    doc.GetBlocks()[0]->SetName("B");
    AddTo<CDxfCircle>(doc.GetBlocks()[0]->GetEntities())->SetRadius(2);
    auto& e = doc.GetEntities();
    auto* l = AddTo<CDxfLine>(e);
    l->SetLayer("躯体");
    l->SetEnd(CVector(100, 50, 0));
    auto* a = AddTo<CDxfArc>(e);
    a->SetRadius(4);
    a->SetEndAngle(270);
    auto* t = AddTo<CDxfText>(e);
    t->SetText("寸法 12");
    t->SetHeight(250);
    auto* pl = AddTo<CDxfLWPolyline>(e);
    pl->SetFlags(1);
    // The vertices zigzag through (0,0), (1,1), (2,0) and (3,1), since y is the remainder of i
    // divided by 2.
    for (int i = 0; i < 4; ++i)
        pl->AddVertex(CVector(i, i % 2, 0), "P");
    auto* ins = AddTo<CDxfInsert>(e);
    ins->SetBlockName("B");
    ins->SetColumnCount(2);
    auto* bulged = AddTo<CDxfPolyline>(e);
    bulged->SetFlags(1);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 makes a half circle and -0.5 an
    // arc of about 106 degrees the other way round.
    bulged->AddVertex(CVector(0, 0, 2), "")->SetBulge(1);
    bulged->AddVertex(CVector(2, 0, 2), "")->SetBulge(-0.5);
    // The insert knows its block only by the name "B", so this runs once both the block and the
    // insert are in the drawing.
    doc.ResolveBlockReferences();
    StringOutputFile text;
    doc.WriteDxf(text);
    Put("linedraw_dxf", "entities.dxf", text.data());
    // Set after the DXF text has been taken, so it can affect only the JWC form.
    doc.SetJwScale(1);
    StringOutputFile jw;
    doc.WriteJwc(jw);
    Put("linedraw_jwc", "entities.jwc", jw.data());
}

// Saves the plug-in's document twice, first as created and then with one square in it. The
// arguments come from main because QApplication keeps a reference to argc, which must stay valid
// as long as the application object does.
void PolyplugSeeds(int& argc, char** argv) {
    // Has to precede QApplication, which picks its platform plug-in while being constructed. The
    // final 0 keeps a value the caller has already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    polyplug::app::CPolyplugApp app;
    if (!app.CreateMainWindow())
        std::exit(1);
    polyplug::app::CPolyplugDoc* doc = app.Document();
    {
        classlib::CArchive ar;
        doc->Serialize(ar);
        Put("polyplug_b3d", "empty.b3d", ar.Data());
    }
    auto* square =
        new polyplug::mdPolygon(0, 0, 0, 1, 0, 0, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1, 0);
    // The bounds are worked out and stored before the square joins the drawing, so the saved
    // polygon carries bounds that match its corners, 0 to 100 each way.
    polyplug::mdRect r;
    square->CalcBoundRect(r, nullptr);
    square->SetBoundRect(r);
    doc->m_drawing.Append(square);
    classlib::CArchive ar;
    doc->Serialize(ar);
    Put("polyplug_b3d", "square.b3d", ar.Data());
}

// Makes one analyser message holding many kinds of item and one stream of two channel frames.
void ChannelSeeds() {
    relaybus::DataAnalyzer a;
    int32_t r = 0;
    a.SetCommand(3, 7, 1);
    a.AddWndPlace(1, 10, 20, 300, 200, 1, r);
    a.AddString(QStringLiteral("部屋"), r);
    a.AddCommon(1, 2, r);
    a.AddScript(4, 3, "abc", r);
    a.AddImage(4, "BM..", r);
    // The second table has an empty list, so the seed covers a table without values as well as one
    // with two.
    a.AddTables({{1, {5, 6}}, {2, {}}}, r);
    a.AddNWIDEntry(1, 2, 3, r);
    // The texture item belongs between the begin and end calls of the interior check, so these
    // three stay together and in this order.
    a.BeginInteriorCheck(7, QStringLiteral("和室"), 1, r);
    a.AddInteriorTexture(QStringLiteral("畳.jpg"), QStringLiteral("床"), r);
    a.EndInteriorCheck(r);
    a.AddPoint(1, 2, 3, r);
    const std::uint8_t* bytes = nullptr;
    int32_t size = 0;
    a.GetSendData(bytes, size, r);
    if (r != 1)
        std::exit(1);
    Put("relaybus_analyser", "items.bin",
        std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));

    msglayer::detail::Frame f;
    f.kind = msglayer::detail::kSend;
    f.serial = 1;
    f.msg = 0x8001;
    f.wParam = 2;
    f.lParam = -1;
    f.payload = "payload";
    QByteArray frames = msglayer::detail::EncodeFrame(f);
    // The same frame is turned into the reply: serial 1 and the message fields stay as they were,
    // so it answers the frame before it. Only the kind, payload and result change.
    f.kind = msglayer::detail::kReply;
    f.payload.clear();
    f.result = 5;
    // Appended directly behind the first frame, so one input makes the reader find where a frame
    // ends and the next begins.
    frames += msglayer::detail::EncodeFrame(f);
    Put("channel_message", "send-reply.bin", frames.toStdString());
}

// The requests of the main program's channel as the menu and floor-plan programs send them (the
// shapes of the channel tests), each behind the two bytes of the channel state it arrives in
// (see channel_requests.cpp): the peers masked, the window in front, the sender, the wait.
void ChannelRequestSeeds() {
    namespace H = tessaline::house;
    using Items = std::function<void(relaybus::DataAnalyzer&)>;
    // Passes a double as its two 32-bit halves in memory order. On a little-endian machine 30.0,
    // which is 403E000000000000 in hex, goes in as 0 and then 403E0000.
    auto common = [](relaybus::DataAnalyzer& a, double v) {
        std::uint32_t h[2];
        std::memcpy(h, &v, 8);
        int32_t r = 0;
        a.AddCommon(h[0], h[1], r);
    };
    auto text = [](relaybus::DataAnalyzer& a, const char* t) {
        int32_t r = 0;
        a.AddString(QString::fromUtf8(t), r);
    };
    auto place = [](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddWndPlace(1, 0, 0, 1200, 900, 1, r);
    };
    const QByteArray house = H::HouseScript(H::HouseShape{});
    auto script = [&](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddScript(relaybus::kScript, int32_t(house.size()), house.constData(), r);
    };
    const std::string bmp = TinyBmp();
    auto image = [&](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddImage(int32_t(bmp.size()), bmp.data(), r);
    };
    // Adds two items whose length and fill byte both follow from the kind: kind 13 gets 13 bytes
    // of value 13 and the number 113, kind 16 gets 16 bytes of value 16 and the number 116.
    auto dimensions = [](relaybus::DataAnalyzer& a) {
        for (int32_t kind : {13, 16}) {
            const QByteArray data(kind, char(kind));
            int32_t r = 0;
            a.AddDimensionItem(kind, 100 + kind, int32_t(data.size()), data.constData(), r);
        }
    };
    // flags: 3 both peers masked, 4 the window in front; state: index of the channel's wait.
    constexpr std::uint8_t kDirect = 3 | 4, kFloorPlan = 1 | 4;
    // One request: the file name, the two leading bytes, then the command, its parameter and a
    // function that adds the items. An empty function stands for a request without items and must
    // be tested before it is called.
    struct Seed {
        const char* name;
        std::uint8_t flags, state;
        int32_t command, param;
        Items items;
    };
    // The item functions hold references to the helpers and data above, so the table may be used
    // only inside this function. The order of the calls in a row is the order of the items in the
    // message.
    const Seed seeds[] = {
        {"open", kDirect, 0, 103, 0, [&](auto& a) { place(a); text(a, "room.k3d"); }},
        {"open-recovery", kFloorPlan, 0, 103, 0,
         [&](auto& a) { place(a); text(a, "*ABENDAUTOFILE*room.k3d"); }},
        {"open-missing", kDirect, 0, 103, 0, [&](auto& a) { place(a); text(a, "gone.k3d"); }},
        {"new", kDirect, 0, 102, 0, [&](auto& a) { place(a); }},
        {"save", kDirect, 0, 108, 0,
         [&](auto& a) {
             text(a, "saved.k3d");
             text(a, "床プランから");
             common(a, 0);
             text(a, "");
             text(a, "");
             common(a, 0);
             common(a, 0);
         }},
        {"save-with-script", kFloorPlan, 0, 136, 0,
         [&](auto& a) {
             script(a);
             text(a, "saved.k3d");
             text(a, "コメント");
             common(a, 30);
             image(a);
             text(a, "/styles/外装/白壁.stl");
             text(a, "/styles/内装/和室.stl");
             common(a, 1);
             common(a, 1);
         }},
        {"save-at-exit", kFloorPlan, 23, 108, 0,
         [&](auto& a) { text(a, "at-exit.k3d"); text(a, "終了時"); }},
        {"snapshot", kDirect, 0, 119, 0,
         [&](auto& a) { text(a, "snap.k3d"); text(a, "スナップ"); image(a); }},
        {"build", kFloorPlan, 0, 105, 1,
         [&](auto& a) { H::BuildItems(a, house, relaybus::kScript, {{H::FittingId(0), {H::RoomId(0)}}}); dimensions(a); }},
        {"board", kFloorPlan, 0, 112, 0,
         [&](auto& a) { H::BoardItems(a, house, 15.0, QStringLiteral("board")); dimensions(a); }},
        {"parts-record", kFloorPlan, 0, 116, 0,
         [&](auto& a) {
             const int32_t empty[2] = {8, 0};
             int32_t r = 0;
             a.AddPartsRecord(int32_t(sizeof empty), empty, r);
         }},
        {"light-parts", kFloorPlan, 27, 127, 0,
         [&](auto& a) {
             int32_t r = 0;
             a.AddTables({{424242, {H::RoomId(1)}}, {H::FittingId(0), {H::RoomId(0), 31337}}}, r);
         }},
        {"interior-check", kFloorPlan, 0, 130, 0, [&](auto& a) { text(a, "和室"); image(a); }},
        {"inside-room", kFloorPlan, 26, 132, 0, [&](auto& a) { common(a, 1); }},
        {"shape-replace", kFloorPlan, 25, 134, 0, [&](auto& a) { script(a); }},
        {"fittings", kFloorPlan, 0, 139, 0,
         [&](auto& a) {
             int32_t r = 0;
             a.AddTables({{H::RoomId(0), {H::FittingId(0), 99999}}}, r);
         }},
        {"return-to-plan", kDirect, 1, 141, 0, Items()},
        {"clear-all", kFloorPlan, 0, 114, 0, [&](auto& a) { text(a, "MDCC_CLEARALLDATA"); }},
        {"clear-all-failed", kFloorPlan, 0, 114, 1, Items()},
        {"plan-data", kFloorPlan, 22, 111, 0,
         [&](auto& a) {
             int32_t r = 0;
             const char plan[] = "floor-plan data";
             // sizeof counts the terminating zero, so 16 bytes go in for the 15 visible
             // characters.
             a.AddVidivi(int32_t(sizeof plan), plan, r);
         }},
        {"interior-view", kFloorPlan, 0, 106, 0, [&](auto& a) { place(a); }},
        {"wizard", kFloorPlan, 0, 109, 0, [&](auto& a) { place(a); }},
        {"session-end", kFloorPlan, 0, 121, 0, Items()},
        {"quit", kDirect, 0, 1000, 0, Items()},
        {"opened-answer", kFloorPlan, 2, 1001, 0,
         [&](auto& a) {
             text(a, "/styles/外装/白壁.stl");
             text(a, "/styles/内装/和室.stl");
             common(a, 0);
             dimensions(a);
         }},
        {"board-answer", kFloorPlan, 9, 1001, 0, Items()},
        {"tally-failed", kFloorPlan, 13, 1001, 1, Items()},
    };
    for (const Seed& seed : seeds) {
        relaybus::DataAnalyzer a;
        // Bit 3 of the flags picks the sender, 1 when set and 2 otherwise. kDirect is 7 and
        // kFloorPlan is 5, so the rows above all send as 2.
        a.SetCommand(seed.command, seed.flags & 8 ? 1 : 2, seed.param);
        if (seed.items)
            seed.items(a);
        const std::uint8_t* bytes = nullptr;
        int32_t size = 0, r = 0;
        a.GetSendData(bytes, size, r);
        // A request that cannot be built stops the run and is named, so the corpus does not
        // quietly lose a case.
        if (r != 1) {
            std::fprintf(stderr, "the request %s does not build\n", seed.name);
            std::exit(1);
        }
        // The braces matter: they make a string of these two characters, whereas parentheses would
        // read the first as a repeat count, turning flags 7 and state 0 into seven zero bytes.
        std::string input{char(seed.flags), char(seed.state)};
        input.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        Put("channel_requests", std::string(seed.name) + ".bin", input);
    }
    // Every finished answer of a request that waits for one, with no items.
    for (std::uint8_t state = 2; state <= 18; ++state) {
        relaybus::DataAnalyzer a;
        a.SetCommand(1001, 2, 0);
        const std::uint8_t* bytes = nullptr;
        int32_t size = 0, r = 0;
        a.GetSendData(bytes, size, r);
        std::string input{char(kFloorPlan), char(state)};
        input.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        Put("channel_requests", "answer-" + std::to_string(state) + ".bin", input);
    }
}

// Packs one archive of two plain files and one with a nested folder, where the folder's own entry
// (method -lhd-, empty name) comes before the file stored in it.
void ArchiveSeeds() {
    Put("lha_archive", "two.lzh",
        lhatest::Archive({{.name = "a.txt", .data = "alpha"},
                          {.name = "b.bin", .data = std::string(300, 'b')}}));
    Put("lha_archive", "folders.lzh",
        lhatest::Archive({{.name = "", .folder = "sub/deeper", .method = "-lhd-"},
                          {.name = "c.jpg", .data = "\xFF\xD8\xFF\xE0", .folder = "sub/deeper"}}));
}

// The stairs records of the builder's own tests, one of each shape, as the stairkit_records target
// reads them: a switch byte, the floor's index, the Info record and the preview options record.
void StairsSeeds() {
    struct Seed {
        const char* name;
        std::uint8_t switches;
        std::int32_t shape;
        double rise;
        std::vector<sktest::Block> blocks;
        bool frames;
    };
    // The switch bits follow the target's input: 1 | 2 | 4 builds the object with stored options
    // and the outdoor flag, while 8 alone makes a preview that asks the stairs object.
    const Seed seeds[] = {
        {"straight", 0, 0, 800, {{4, 250}}, false},
        {"straight-built", 1 | 2 | 4, 0, 800, {{4, 250}}, true},
        {"landing", 1, 1, 1800, {{5, 250}, {0, 1000}, {4, 0}}, false},
        {"l-shape", 8, 2, 2400, {{5, 250}, {2, 0}, {5, 250}}, true},
        {"u-shape", 1 | 2, 3, 2800, {{7, 250}, {4, 100}, {7, 0}}, true},
        {"two-landings", 0, 4, 2800, {{5, 250}, {0, 0}, {4, 250}, {0, 0}, {5, 250}}, false},
        {"s-shape", 1, 5, 3200, {{5, 250}, {2, 0}, {4, 250}, {1, 0}, {5, 250}}, true},
    };
    // Counts up with each record, so the seven seeds carry part ids 1 to 7.
    std::int32_t partId = 1;
    for (const Seed& seed : seeds) {
        sktest::Switches on;
        if (seed.frames)
            on.on[sktest::kFrameA] = on.on[sktest::kPanelB] = true;
        // The last argument follows bit 0 of the switches: 0 for a record that is built as an
        // object, 1 for one that is previewed.
        const sktest::InfoBytes info(partId++, seed.shape, seed.rise, 900, 30,
                                     seed.switches & 1 ? 0 : 1);
        // Outdoor stairs, marked by bit 2, get floor index -1 and the others 1. The four bytes are
        // appended in memory order, which is how the target copies them out again.
        const std::int32_t floorIndex = seed.switches & 4 ? -1 : 1;
        std::string input(1, static_cast<char>(seed.switches));
        input.append(reinterpret_cast<const char*>(&floorIndex), 4);
        input.append(reinterpret_cast<const char*>(info.b.data()), info.b.size());
        const std::vector<std::uint8_t> options = sktest::PreviewRecord(on, seed.blocks);
        input.append(reinterpret_cast<const char*>(options.data()), options.size());
        Put("stairkit_records", std::string(seed.name) + ".bin", input);
    }
}

} // namespace

// Takes the corpus folder as its only argument and returns 2 without writing anything when it is
// missing or more are given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    // Made absolute before anything else runs, so a relative folder is resolved against the
    // directory the program was started in.
    g_out = std::filesystem::absolute(argv[1]).string();
    tlfuzz::Start();
    EngineSeeds();
    Put("kx3d_script", "text.qws", Script(false));
    Put("kx3d_script", "binary.qws", Script(true));
    TextureSeeds();
    LineDrawingSeeds();
    ChannelSeeds();
    ChannelRequestSeeds();
    ArchiveSeeds();
    StairsSeeds();
    PolyplugSeeds(argc, argv);
    return 0;
}
