"""A TCP relay on loopback for the tests of broken connections: passes bytes both ways between
the phones and a server, and every CUT_EVERY seconds ends every connection through it at once,
as a network that drops would. A connection younger than a second is spared until the next
cut, so that a phone always gets to enter its room or take its seat back before it is cut:
the break before a room was entered is a failure to reach the server, not a test of resume.
Prints "listening on PORT" first, like the server.
Usage: cutting_proxy.py SERVER_PORT CUT_EVERY"""
import asyncio
import sys
import time

server_port = int(sys.argv[1])
cut_every = float(sys.argv[2])
youngest_cut_age = 1.0  # seconds
open_writers = {}  # writer -> when its connection opened


async def pump(reader, writer):
    try:
        while data := await reader.read(65536):
            writer.write(data)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        writer.close()


async def relay(phone_reader, phone_writer):
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", server_port)
    except OSError:
        phone_writer.close()
        return
    pair = (phone_writer, server_writer)
    opened = time.monotonic()
    open_writers.update({writer: opened for writer in pair})
    await asyncio.gather(pump(phone_reader, server_writer), pump(server_reader, phone_writer))
    for writer in pair:
        open_writers.pop(writer, None)


async def cut():
    cuts = 0
    while True:
        await asyncio.sleep(cut_every)
        cuts += 1
        now = time.monotonic()
        old = [w for w, opened in open_writers.items() if now - opened >= youngest_cut_age]
        print(f"cut {cuts}: {len(old)} of {len(open_writers)} sockets", flush=True)
        for writer in old:
            writer.transport.abort()
            del open_writers[writer]


async def main():
    listener = await asyncio.start_server(relay, "127.0.0.1", 0)
    print(f"listening on {listener.sockets[0].getsockname()[1]}", flush=True)
    await asyncio.gather(listener.serve_forever(), cut())


asyncio.run(main())
