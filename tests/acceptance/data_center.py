"""The data center, reached as a user on a company machine reaches it: the service is a stand-in
(standins/webservice.py) that speaks HTTPS with a certificate of the company's own authority, and
the machine trusts that authority through the TLS library's standard trust-store setting, as an
administrator would set it up. The palette's 検索 with インターネットからも検索する ticked logs in
(the login over HTTPS), lists the data center's hits on the palette's internet tab by their names,
and a hit pressed there shows the data center's own description of it in the status bar; a hit
dragged onto the plan is downloaded (the download box asks first), placed where it was dropped,
kept among the user's favourite parts and listed on the palette's お気に入り tab."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import shutil
import subprocess

import common as c
import companions_more as cm
from flaky import changed_points
from menus import status_texts
import palettes as p
import palettes_more as pm
import steps_more as m
import tlaccept as t

# The data center's hits: identifier, name, thumbnail folder, data folder, style; and the
# description its attribute request gives for each.
HITS = (("DC0001", "雲のソファ", "t01", "d01", "9", "雲のソファ　幅１８０ｃｍ　データセンター品"),
        ("DC0002", "風のチェア", "t01", "d01", "2", "風のチェア　幅６０ｃｍ　データセンター品"))
# A word the machine's own catalogue has nothing for, so the palette opens the internet tab.
WORD = "データセンター家具"
TICKET = "T-7f3a9c"
VERSION = "40"
INTERNET_TAB = "ｲﾝﾀｰﾈｯﾄ検索"
# What the data center hands out for a hit: a part file of the shipped library, under the hit's
# identifier.
PART_FILE = ("PARTS", "Zore", "01リビング", "01ソファ", "1人掛けチェア.k3d")


def company_authority(s):
    """A certificate authority of the company and the data center's certificate signed by it;
    the machine's trust store (the system's authorities and the company's) named in the TLS
    library's standard variable. Returns the server's certificate and key."""
    d = os.path.join(s.root, "company-ca")
    os.makedirs(d)

    def openssl(*args):
        out = subprocess.run(["openssl"] + list(args), cwd=d, capture_output=True, text=True)
        t.check(out.returncode == 0, "openssl %s: %s" % (args[0], out.stderr))
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/O=Example Company/CN=Example Company Root",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    with open(os.path.join(d, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                "extendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext")
    store = os.path.join(d, "machine-trust.pem")
    with open(store, "wb") as out:
        system = "/etc/ssl/certs/ca-certificates.crt"
        if os.path.exists(system):
            with open(system, "rb") as f:
                out.write(f.read())
        with open(os.path.join(d, "ca.pem"), "rb") as f:
            out.write(f.read())
    s.env["SSL_CERT_FILE"] = store
    return os.path.join(d, "server.pem"), os.path.join(d, "server.key")


def reply(*lines):
    """A reply of the data center: its lines in the system code page, ending in EOD."""
    return {"text": "\r\n".join(("Version:" + VERSION,) + lines + ("EOD",)) + "\r\n",
            "encoding": "cp932"}


def data_center(s):
    """The stand-in data center over HTTPS; returns its port and its requests."""
    base = "https://127.0.0.1:{port}"
    login = ("Server:" + base, "List:/dc/list.php", "Attr:/dc/attr.php", "ThumbnailExt:bmp",
             "Thumbnail:" + base + "/thumb/", "DataExt:k3d", "Data:" + base + "/data/",
             "Ticket:" + TICKET)
    replies = {
        "ath10key.php": reply("Num:%d" % len(login), *login),
        # Only a search that carries the session's ticket is answered with hits.
        "list.php": [["ticket=" + TICKET,
                      reply("Num:%d" % len(HITS), *[",".join(h[:5]) for h in HITS])],
                     ["", reply("Num:0")]],
        "attr.php": [["id=" + h[0], reply("Num:1", ",".join((h[5],) + ("",) * 13 + (h[1],)))]
                     for h in HITS],
    }
    for h in HITS:
        replies[h[0] + ".bmp"] = {"file": m.write_bmp(os.path.join(s.root, h[0] + ".bmp"))}
        part = os.path.join(s.root, h[0] + ".k3d")
        shutil.copyfile(os.path.join(s.data_dir, *PART_FILE), part)
        replies[h[0] + ".k3d"] = {"file": part}
    return m.start_webservice(s, "datacenter", replies, tls=company_authority(s))


def search_on_the_net(s, win, app):
    """The parts panel's 検索 with the data center ticked, and the login a user gives."""
    login = pm.net_search(s, win, app, WORD)

    def done():
        # A new user's desktop has no keyring for the login the program keeps: the user makes one.
        if cm.keyring_prompt(s):
            cm.answer_keyring(s, wait=1)
        # A failed login or search, or nothing found, is told in a box of its own.
        told = [c.box_text(s, b) for b in c.boxes(s, app)
                if "エラー" in (b.name or "") or "見つかりません" in c.box_text(s, b)]
        return told or not c.boxes(s, app)
    ended = t.wait_until(done, "the login and the search to end", timeout=60)
    t.check(ended is True, "the search says: %s" % ended)
    c.settle(s)


def hit_labels(s, win):
    return {h[1]: a for h in HITS for a in s.find_all(win, "label") if h[1] in t.label_of(a)}


def searched(s):
    """The data center set up, the program started on the sample, the search done and its hits
    listed on the internet tab; returns what the later steps use."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    port, requests = data_center(s)
    m.write_values(s, r"Software\Vardello\3D Tessalux\Online",
                   {"DataCenterLoginHost": "127.0.0.1:%d" % port,
                    "DataCenterHost": "127.0.0.1:%d" % port})
    proc, app, win = c.main_window(s, sample=True)
    search_on_the_net(s, win, app)
    tab = s.wait_find(p.palette_top(s, win), "page tab", INTERNET_TAB)
    t.wait_until(lambda: t.checked(tab), "the palette showing its %s tab" % INTERNET_TAB)
    labels = t.wait_until(lambda: (lambda f: f if len(f) == len(HITS) else None)(hit_labels(s, win)),
                          "the data center's hits %s on the palette" % [h[1] for h in HITS])
    print("the palette lists:", sorted(t.label_of(a) for a in labels.values()))
    return proc, app, win, requests, labels


def search_and_describe(s):
    """The search logs in over HTTPS with what the user typed, the palette opens its internet tab
    with the data center's hits by name, and pressing a hit shows the data center's description
    of that hit in the status bar."""
    proc, app, win, requests, labels = searched(s)
    seen = requests()
    logins = [r for r in seen if r["path"].endswith("/ath10key.php")]
    t.check(logins and logins[0]["fields"].get("email") == "user@example.jp" and
            logins[0]["fields"].get("password") == "secret1",
            "the data center saw no login of this user: %s" % [r["path"] for r in seen])
    t.check(any(r["path"] == "/dc/list.php" for r in seen), "the data center was never searched")
    hit = HITS[1]
    s.click(c.palette_cell(s, win, t.label_of(labels[hit[1]])))
    # The status bar shows a description the data center gave; then it is judged whose it is.
    told = t.wait_until(lambda: [x for x in status_texts(s, win) if any(h[5] in x for h in HITS)],
                        "the status bar to show a description from the data center")
    print("the status bar says:", told)
    t.check(any(hit[5] in x for x in told),
            "pressing %s the status bar shows %s, not its description %r" % (hit[1], told, hit[5]))
    t.check(any(r["path"] == "/dc/attr.php" and r["fields"].get("id") == hit[0]
                for r in requests()), "the description was not asked of the data center")
    t.check(proc.poll() is None, "the program ended")


def users_parts(s, name):
    """Where the program kept a part file `name` among this user's folders."""
    return [os.path.join(d, f) for top in (s.home, s.data_dir) for d, _, files in os.walk(top)
            for f in files if f.lower() == name.lower()]


def download_and_place(s):
    """A hit dragged from the internet tab onto the plan: the download box asks, and on OK the
    data center's file is fetched, kept among the user's parts, placed where it was dropped (元に戻す
    offered, the plan drawn there) and listed on the palette's お気に入り tab."""
    proc, app, win, requests, labels = searched(s)
    hit = HITS[0]
    plan = c.view_panes(s, win)[0]
    drop = c.at(plan, 0.55, 0.55)
    undo = c.on_top_named(s, win, "push button", "元に戻す")
    t.check(not t.enabled(undo), "元に戻す is offered before anything was done")
    region = (drop[0] - 40, drop[1] - 40, 80, 80)
    before = s.grab(*region)[2]
    s.drag(c.palette_cell(s, win, t.label_of(labels[hit[1]])), *drop)
    box = s.wait_window("ダウンロード", roles=("dialog",), app=app)
    t.wait_until(lambda: s.find(box, "label", "ダウンロードしますか", exact=False),
                 "the download box to ask")
    s.click(s.wait_find(box, "push button", "OK"))
    c.answer_if_asked(s, c.POPULARITY, "いいえ")
    t.wait_until(lambda: not c.boxes(s, app), "the download box to close", timeout=60)
    c.settle(s)
    t.check(any(r["path"] == "/data/d01/%s.k3d" % hit[0] for r in requests()),
            "the hit's file was never asked of the data center")
    kept = users_parts(s, hit[0] + ".k3d")
    with open(os.path.join(s.data_dir, *PART_FILE), "rb") as f:
        served = f.read()
    t.check(kept, "the downloaded part was kept nowhere among the user's folders")
    for path in kept:
        with open(path, "rb") as f:
            t.check(f.read() == served, "the kept part %s is not what the data center sent" % path)
    print("kept:", kept)
    t.wait_until(lambda: t.enabled(undo), "元に戻す to be offered after the drop")
    drawn = changed_points(s, region, before)
    t.check(drawn > 20, "the plan shows no part where it was dropped (%d points changed)" % drawn)
    s.click(p.require(s, win, "お気に入り"))
    c.settle(s)
    found = t.wait_until(lambda: [t.label_of(a) for a in s.find_all(win, "label")
                                  if t.label_of(a).lower().startswith(hit[0].lower())],
                         "the downloaded part %s on the お気に入り tab" % hit[0])
    print("the お気に入り tab lists:", found)
    t.check(proc.poll() is None, "the program ended")


if __name__ == "__main__":
    t.run({"search_and_describe": search_and_describe, "download_and_place": download_and_place})
