-- The game's pair of requests for wrk: a version request, then a score sent with the p from its
-- answer. Each request comes from an address of its own (X-Forwarded-For, for a server that
-- trusts the loopback proxy), as from a crowd of players, so no limit per address slows the load.
-- Arguments (after wrk's "--"): the alphabet, the key, the path, the version query and the score
-- query's prefix, as run-load.sh reads them from the game's protocol header; then, optionally, the
-- number of the first thread (so that several wrk runs on one database send names of their own)
-- and a file to which done() writes every acknowledged score, one "name score" a line (only with
-- one connection a thread, so that each answer is known to be for the thread's last request).

local threads = {}
local nextId = 1

function setup(thread)
  thread:set("id", nextId)
  nextId = nextId + 1
  table.insert(threads, thread)
end

local alphabet, key, path, versionQuery, scorePrefix
local id, sent, asked = 0, 0, 0
stored, refused = 0, 0 -- globals: done() reads them from every thread
acked = {} -- the scores answered OK, when ackFile names a file (also read by done())
local waitingP, lastScore = {}, nil

function init(args)
  alphabet, key, path, versionQuery, scorePrefix = args[1], args[2], args[3], args[4], args[5]
  id = wrk.thread:get("id") + (tonumber(args[6]) or 0)
  ackFile = args[7]
end

-- Every 5 characters of the text give 8 of the alphabet.
local function encode(text)
  local out = {}
  for i = 1, #text, 5 do
    local n = 0
    for j = 0, 4 do
      n = n * 256 + text:byte(i + j)
    end
    local group = {}
    for k = 8, 1, -1 do
      local v = n % 32
      n = (n - v) / 32
      group[k] = alphabet:sub(v + 1, v + 1)
    end
    out[#out + 1] = table.concat(group)
  end
  return table.concat(out)
end

local function letters(n)
  local word = ""
  repeat
    word = string.char(65 + n % 26) .. word
    n = math.floor(n / 26)
  until n == 0
  return word
end

local function submissionText(name, score, p, country)
  local text = "type=0|name=" .. name .. "|score=" .. score .. "|key=" .. key .. "|p=" .. p
               .. "|add=" .. country .. "|z="
  return text .. string.rep("0", (5 - #text % 5) % 5)
end

request = function()
  asked = asked + 1
  local from = {["X-Forwarded-For"] = "10." .. id .. "." .. math.floor(asked / 256) % 256 .. "." ..
                                      asked % 256}
  local p = table.remove(waitingP)
  lastScore = nil
  if p == nil then
    return wrk.format("GET", path .. "?" .. versionQuery, from)
  end
  sent = sent + 1
  -- The score is the count, so name and score together tell the thread: unique on any database.
  local name = (letters(id) .. letters(sent)):sub(1, 10)
  lastScore = name .. " " .. sent
  local inf = encode(submissionText(name, sent, p, "Load"))
  return wrk.format("GET", path .. "?" .. scorePrefix .. inf, from)
end

response = function(status, headers, body)
  local p = body:match("^OK|[^|]*|[^|]*|[^|]*|([^|]*)|")
  if p ~= nil then
    table.insert(waitingP, p)
  elseif status == 200 and body == "OK" then
    stored = stored + 1
    if ackFile then
      table.insert(acked, lastScore)
    end
  else
    refused = refused + 1
  end
end

function done(summary, latency, requests)
  local pairs, failed = 0, 0
  local ackFile = threads[1] and threads[1]:get("ackFile")
  local file = ackFile and io.open(ackFile, "w")
  for _, thread in ipairs(threads) do
    pairs = pairs + thread:get("stored")
    failed = failed + thread:get("refused")
    if file then
      for _, score in ipairs(thread:get("acked")) do
        file:write(score, "\n")
      end
    end
  end
  if file then
    file:close()
  end
  local seconds = summary.duration / 1e6
  io.write(string.format("RESULT pairs=%d seconds=%.1f pairs_per_s=%.0f p50_ms=%.2f p99_ms=%.2f " ..
                         "failed=%d errors=%d\n",
                         pairs, seconds, pairs / seconds, latency:percentile(50) / 1000,
                         latency:percentile(99) / 1000, failed,
                         summary.errors.connect + summary.errors.read + summary.errors.write +
                         summary.errors.timeout))
end
