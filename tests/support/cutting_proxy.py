"""A TCP relay on loopback for the tests of broken connections: passes bytes both ways between
the phones and a server, and every CUT_EVERY seconds ends every connection through it at once,
as a network that drops would. Prints "listening on PORT" first, like the server.
Usage: cutting_proxy.py SERVER_PORT CUT_EVERY"""
import asyncio
import sys

server_port = int(sys.argv[1])
cut_every = float(sys.argv[2])
open_writers = set()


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
    open_writers.update(pair)
    await asyncio.gather(pump(phone_reader, server_writer), pump(server_reader, phone_writer))
    open_writers.difference_update(pair)


async def cut():
    cuts = 0
    while True:
        await asyncio.sleep(cut_every)
        cuts += 1
        print(f"cut {cuts}: {len(open_writers)} sockets", flush=True)
        for writer in list(open_writers):
            writer.transport.abort()
        open_writers.clear()


async def main():
    listener = await asyncio.start_server(relay, "127.0.0.1", 0)
    print(f"listening on {listener.sockets[0].getsockname()[1]}", flush=True)
    await asyncio.gather(listener.serve_forever(), cut())


asyncio.run(main())
