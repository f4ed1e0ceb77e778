/*
 * Builds the statistics line from three parts (formats, depth and multisampling), each an empty
 * string when it does not apply, and joins them after the rate and size.
 */
#include "d3dapp/FrameStatsText.h"

#include "d3dapp/D3DNames.h"

CString FrameStatsText(const FrameStatsInfo& info) {
    CString format;
    if (info.backBufferFormat == info.adapterFormat)
        format = GetFormatName(info.backBufferFormat, false);
    else
        format.Format("backbuf %s, adapter %s", GetFormatName(info.backBufferFormat, false),
                      GetFormatName(info.adapterFormat, false));

    CString depth;
    if (info.usesDepthBuffer)
        depth.Format(" (%s)", GetFormatName(info.depthStencilFormat, false));

    CString multisample;
    // Type 1 is the nonmaskable kind and has no sample count to show; a type outside 1 to 16, such
    // as 0, adds nothing.
    if (info.multisampleType == 1)
        multisample = " (Nonmaskable Multisample)";
    else if (info.multisampleType >= 2 && info.multisampleType <= 16)
        multisample.Format(" (%ux Multisample)", info.multisampleType);

    CString text;
    text.Format("%.02f fps (%ux%u), %s%s%s", info.framesPerSecond, info.width, info.height,
                format.c_str(), depth.c_str(), multisample.c_str());
    return text;
}
