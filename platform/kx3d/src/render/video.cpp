// Video recording of a pane: AVI with motion JPEG and WMV (ASF with the WMV2 encoder), one
// frame per call from the pane's last image. The file is written beside its name and moved
// into place when the recording ends, so that a broken recording never replaces a good file.
#include "renderer.h"

#include "../engine.h"
#include "kx3d/kx3d.h"
#include "kx3d/kx3d_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct Recorder {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int srcW = 0, srcH = 0;
    int64_t lastPts = -1;
    std::string path, partPath;
    bool headerWritten = false;

    ~Recorder() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (fmt) {
            if (fmt->pb)
                avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }

    bool Drain() {
        while (true) {
            int r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                return false;
            // Each packet holds one frame: with its length given, the container's duration
            // runs to the end of the last frame rather than to its start.
            if (packet->duration <= 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(fmt, packet) < 0)
                return false;
        }
    }
};

std::map<int32_t, std::unique_ptr<Recorder>> g_recorders;
int32_t g_nextHandle = 1;

int32_t Begin(const char* container, AVCodecID id, AVPixelFormat pix, const char* file, int32_t w,
              int32_t h, float fps, int32_t* handle) {
    if (!file || !*file || w < 16 || h < 16 || w > 8192 || h > 8192 || !(fps > 0) || fps > 240)
        return KX_ERR_ARG;
    auto rec = std::make_unique<Recorder>();
    rec->path = file;
    rec->partPath = rec->path + ".part";
    const AVCodec* enc = avcodec_find_encoder(id);
    if (!enc)
        return KX_ERR;
    if (avformat_alloc_output_context2(&rec->fmt, nullptr, container, rec->partPath.c_str()) < 0)
        return KX_ERR;
    rec->stream = avformat_new_stream(rec->fmt, nullptr);
    rec->codec = avcodec_alloc_context3(enc);
    if (!rec->stream || !rec->codec)
        return KX_ERR;
    AVCodecContext* c = rec->codec;
    // Both encoders want even sizes; the AVI readers of old want widths of a multiple of 4.
    c->width = id == AV_CODEC_ID_MJPEG ? (w & ~3) : (w & ~1);
    c->height = h & ~1;
    int rate = (int)(fps * 1000 + 0.5f);
    c->time_base = AVRational{1000, rate};
    c->framerate = AVRational{rate, 1000};
    c->pix_fmt = pix;
    c->gop_size = 12;
    c->bit_rate = (int64_t)c->width * c->height * 8;
    if (id == AV_CODEC_ID_MJPEG) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 3;
    }
    if (rec->fmt->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, enc, nullptr) < 0 ||
        avcodec_parameters_from_context(rec->stream->codecpar, c) < 0)
        return KX_ERR;
    rec->stream->time_base = c->time_base;
    if (avio_open(&rec->fmt->pb, rec->partPath.c_str(), AVIO_FLAG_WRITE) < 0)
        return KX_ERR;
    if (avformat_write_header(rec->fmt, nullptr) < 0) {
        std::remove(rec->partPath.c_str());
        return KX_ERR;
    }
    rec->headerWritten = true;
    rec->frame = av_frame_alloc();
    rec->packet = av_packet_alloc();
    if (!rec->frame || !rec->packet)
        return KX_ERR;
    rec->frame->format = pix;
    rec->frame->width = c->width;
    rec->frame->height = c->height;
    if (av_frame_get_buffer(rec->frame, 0) < 0)
        return KX_ERR;
    // The caller learns that the frames are smaller than it asked for.
    const bool adjusted = c->width != w || c->height != h;
    kx::S().lastReturnCode = adjusted ? int32_t(KX_VIDEO_SIZE_ADJUSTED) : int32_t(KX_OK);
    int32_t id32 = g_nextHandle++;
    g_recorders[id32] = std::move(rec);
    if (handle)
        *handle = id32;
    return KX_OK;
}

int32_t Write(int32_t handle, int32_t pane, int32_t frameIndex) {
    auto it = g_recorders.find(handle);
    if (it == g_recorders.end() || pane < 0 || pane > 3)
        return KX_ERR_ARG;
    Recorder& r = *it->second;
    const kx::render::PaneImage& img = kx::render::Image(pane);
    if (!img.valid)
        return KX_ERR;
    if (!r.sws || r.srcW != img.w || r.srcH != img.h) {
        sws_freeContext(r.sws);
        r.sws = sws_getContext(img.w, img.h, AV_PIX_FMT_BGRA, r.codec->width, r.codec->height,
                               r.codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
        r.srcW = img.w;
        r.srcH = img.h;
        if (!r.sws)
            return KX_ERR;
    }
    if (av_frame_make_writable(r.frame) < 0)
        return KX_ERR;
    const uint8_t* src[1] = {img.pixels.data()};
    const int srcStride[1] = {img.w * 4};
    sws_scale(r.sws, src, srcStride, 0, img.h, r.frame->data, r.frame->linesize);
    // Frame numbers set the time; one that does not move on takes the next slot.
    r.lastPts = frameIndex > r.lastPts ? frameIndex : r.lastPts + 1;
    r.frame->pts = r.lastPts;
    if (avcodec_send_frame(r.codec, r.frame) < 0 || !r.Drain())
        return KX_ERR;
    return KX_OK;
}

int32_t End(int32_t handle) {
    auto it = g_recorders.find(handle);
    if (it == g_recorders.end())
        return KX_ERR_ARG;
    std::unique_ptr<Recorder> r = std::move(it->second);
    g_recorders.erase(it);
    bool ok =
        avcodec_send_frame(r->codec, nullptr) >= 0 && r->Drain() && av_write_trailer(r->fmt) >= 0;
    avio_closep(&r->fmt->pb);
    if (!ok || std::rename(r->partPath.c_str(), r->path.c_str()) != 0) {
        std::remove(r->partPath.c_str());
        return KX_ERR;
    }
    return KX_OK;
}

} // namespace

KXAPI int32_t Kxi_GetRecordingSize(int32_t handle, int32_t* width, int32_t* height) {
    auto it = g_recorders.find(handle);
    if (it == g_recorders.end())
        return KX_ERR_ARG;
    if (width)
        *width = it->second->codec->width;
    if (height)
        *height = it->second->codec->height;
    return KX_OK;
}

KXAPI int32_t Kxi_BeginAVIRecording(const char* file, int32_t width, int32_t height, float fps,
                                    int32_t* handle) {
    return Begin("avi", AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, file, width, height, fps, handle);
}
KXAPI int32_t Kxi_WriteViewToAVIStream(int32_t handle, int32_t pane, int32_t frame) {
    return Write(handle, pane, frame);
}
KXAPI int32_t Kxi_EndAVIRecording(int32_t handle) {
    return End(handle);
}
KXAPI int32_t Kxi_BeginWMVRecording(const char* file, int32_t width, int32_t height, float fps,
                                    const char* profile, int32_t* handle) {
    (void)profile; // the encoder settings follow the size and rate, not a profile file
    return Begin("asf", AV_CODEC_ID_WMV2, AV_PIX_FMT_YUV420P, file, width, height, fps, handle);
}
KXAPI int32_t Kxi_WriteViewToWMVStream(int32_t handle, int32_t pane, int32_t frame) {
    return Write(handle, pane, frame);
}
KXAPI int32_t Kxi_EndWMVRecording(int32_t handle) {
    return End(handle);
}
