#include "video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#define KXV_API extern "C" __attribute__((visibility("default")))

namespace {

struct Encoder {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int srcW = 0, srcH = 0;
    int pictureW = 0; // the video's width; the codec's may be one column wider (see Open)

    ~Encoder() {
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

    bool Open(const char* container, AVCodecID id, AVPixelFormat pix, const char* path, int w,
              int h, float fps) {
        const AVCodec* enc = avcodec_find_encoder(id);
        if (!enc || avformat_alloc_output_context2(&fmt, nullptr, container, path) < 0)
            return false;
        stream = avformat_new_stream(fmt, nullptr);
        codec = avcodec_alloc_context3(enc);
        if (!stream || !codec)
            return false;
        AVCodecContext* c = codec;
        // The AVI's motion JPEG wants an even height, and the AVI readers of old want widths of a
        // multiple of 4. The WMV encoder takes any height, but only an even width: an odd width
        // is encoded one column wider, the picture's last column repeated there, while the
        // container gives the picture's own width. Both widths make the same macroblocks (an odd
        // width is never a multiple of 16) and the same chroma columns, so a reader decodes the
        // stream at the picture's width and nothing of the picture is lost or scaled.
        const bool mjpeg = id == AV_CODEC_ID_MJPEG;
        pictureW = mjpeg ? (w & ~3) : w;
        c->width = mjpeg ? pictureW : (w + (w & 1));
        c->height = mjpeg ? (h & ~1) : h;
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
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(c, enc, nullptr) < 0 ||
            avcodec_parameters_from_context(stream->codecpar, c) < 0)
            return false;
        stream->codecpar->width = pictureW;
        stream->time_base = c->time_base;
        if (avio_open(&fmt->pb, path, AVIO_FLAG_WRITE) < 0)
            return false;
        if (avformat_write_header(fmt, nullptr) < 0) {
            avio_closep(&fmt->pb);
            std::remove(path);
            return false;
        }
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet)
            return false;
        frame->format = pix;
        frame->width = c->width;
        frame->height = c->height;
        return av_frame_get_buffer(frame, 0) >= 0;
    }
};

} // namespace

KXV_API void* KxVideo_Open(int32_t kind, const char* path, int32_t w, int32_t h, float fps,
                           int32_t* outW, int32_t* outH) {
    auto e = std::make_unique<Encoder>();
    const bool ok = kind == KX_VIDEO_AVI_MJPEG
                        ? e->Open("avi", AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P, path, w, h, fps)
                        : e->Open("asf", AV_CODEC_ID_WMV2, AV_PIX_FMT_YUV420P, path, w, h, fps);
    if (!ok)
        return nullptr;
    *outW = e->pictureW;
    *outH = e->codec->height;
    return e.release();
}

KXV_API bool KxVideo_Frame(void* encoder, const uint8_t* bgra, int32_t w, int32_t h,
                           int64_t pts) {
    Encoder& r = *static_cast<Encoder*>(encoder);
    if (!r.sws || r.srcW != w || r.srcH != h) {
        sws_freeContext(r.sws);
        r.sws = sws_getContext(w, h, AV_PIX_FMT_BGRA, r.pictureW, r.codec->height, r.codec->pix_fmt,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
        r.srcW = w;
        r.srcH = h;
        if (!r.sws)
            return false;
    }
    if (av_frame_make_writable(r.frame) < 0)
        return false;
    const uint8_t* src[1] = {bgra};
    const int srcStride[1] = {w * 4};
    sws_scale(r.sws, src, srcStride, 0, h, r.frame->data, r.frame->linesize);
    // The codec's extra column repeats the picture's last one; the chroma planes of the two
    // widths have the same columns, all written by the scaler.
    if (r.codec->width > r.pictureW)
        for (int y = 0; y < r.codec->height; ++y) {
            uint8_t* row = r.frame->data[0] + std::ptrdiff_t(y) * r.frame->linesize[0];
            for (int x = r.pictureW; x < r.codec->width; ++x)
                row[x] = row[r.pictureW - 1];
        }
    r.frame->pts = pts;
    return avcodec_send_frame(r.codec, r.frame) >= 0 && r.Drain();
}

KXV_API bool KxVideo_Finish(void* encoder) {
    Encoder& r = *static_cast<Encoder*>(encoder);
    const bool ok =
        avcodec_send_frame(r.codec, nullptr) >= 0 && r.Drain() && av_write_trailer(r.fmt) >= 0;
    avio_closep(&r.fmt->pb);
    return ok;
}

KXV_API void KxVideo_Free(void* encoder) {
    delete static_cast<Encoder*>(encoder);
}
