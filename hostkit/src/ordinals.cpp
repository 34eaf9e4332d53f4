// The ordinals of the texture, material, line-drawing and shell exports, for callers that bind them
// by number.
#include <hostkit/Hostkit.h>
#include <hostkit/HostkitWire.h>
#include <tlos/dynlib.h>

// Callers that bind by number have no name to check against, so a number is part of the interface:
// if two entries were swapped, such a caller would reach the wrong function with the wrong
// arguments. Each number occurs once, and a new export needs one that is still free. Numbers run
// in groups with gaps between them, 210 to 225 for texture files and material data, 250 to 256 for
// data attached to the engine, 140 to 156 and 300 to 303 for line drawings; the order of the lines
// here follows the groups, not the numbers.
TL_ORDINAL_TABLE(
    TL_ORDINAL(210, KTMOpen), TL_ORDINAL(211, KTMClose), TL_ORDINAL(212, KTMGetAttributeData),
    TL_ORDINAL(213, KTMGetAttributeLong), TL_ORDINAL(214, KTMGetMappingInfo),
    TL_ORDINAL(215, KTMGetRefInfo), TL_ORDINAL(216, KTMGetSpecularInfo),
    TL_ORDINAL(217, KTMGetMappingDesc), TL_ORDINAL(218, KTMGetMaterialDesc),
    TL_ORDINAL(219, KTMCreateData), TL_ORDINAL(220, KTMDeleteData),
    TL_ORDINAL(221, KTMUpdateDataByMaterial), TL_ORDINAL(222, KTMGetDataPointer),
    TL_ORDINAL(223, KTMUpdateDataByTexture), TL_ORDINAL(224, KTMSaveColorFile),
    TL_ORDINAL(225, KTMUpdateColorFile), TL_ORDINAL(250, CreateKtmColorExtendInfo),
    TL_ORDINAL(251, CreateKtmTextureExtendInfo), TL_ORDINAL(252, UpdateKtmTextureExtendInfo),
    TL_ORDINAL(253, LoadKtmColorExtendInfo), TL_ORDINAL(254, SetKtmColorExtendInfo),
    TL_ORDINAL(255, UpdateKtmColorExtendInfo), TL_ORDINAL(256, IsKtmColorFile),
    TL_ORDINAL(140, CreateWireDataTest), TL_ORDINAL(141, OutputWireImage),
    TL_ORDINAL(145, CreateWireData), TL_ORDINAL(146, DeleteWireData),
    TL_ORDINAL(147, OutputWireDataToFile), TL_ORDINAL(148, AttachDimensionData),
    TL_ORDINAL(149, AttachCaptionText), TL_ORDINAL(150, OutputWireDataToDXF),
    TL_ORDINAL(151, AttachExtImage), TL_ORDINAL(152, AttachAllDimensionData),
    TL_ORDINAL(153, GetWireDataPtr), TL_ORDINAL(154, CreateWireDataInsideBounds),
    TL_ORDINAL(155, SetWireDataMetricsF), TL_ORDINAL(156, SetWireDataMetricsI),
    TL_ORDINAL(300, SetWireDataSource), TL_ORDINAL(301, RemoveOverlappedLines),
    TL_ORDINAL(302, OutputWireData), TL_ORDINAL(303, AttachExtLines),
    TL_ORDINAL(5, GetStyleFileName), TL_ORDINAL(14, ShellOpenCommand),
    TL_ORDINAL(130, InitDataFolder), TL_ORDINAL(160, HKIT_RegistJumpList),
    TL_ORDINAL(161, HKIT_AddJumpList), TL_ORDINAL(20, DownloadProgressDoModal), TL_ORDINAL(170, BeginEnumDisplayHost), TL_ORDINAL(171, GetDisplayInfoHost), TL_ORDINAL(172, EndEnumDisplayHost), TL_ORDINAL(4, GetVideoMemFromDirectDraw), TL_ORDINAL(16, GetVideoBoradInfo), TL_ORDINAL(3, GetVideoMemory), TL_ORDINAL(15, ConformDeviceAcceptable), TL_ORDINAL(24, ConformDeviceAcceptableEx), TL_ORDINAL(22, GetAvailableMultiSampleLevel), TL_ORDINAL(27, EnvChk_GetGLSpec), TL_ORDINAL(28, EnvChk_GetGLType), TL_ORDINAL(23, RenderDialogDoModal), TL_ORDINAL(31, RenderDialogDoModalEx));
